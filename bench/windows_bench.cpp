// Opening, closing and reopening the history and directory windows from the
// main window's menus over a million rows in each of calls, History,
// Overdue and CustBase (and over ten million History rows), beside the
// same steps over an empty file in the same iteration.
//
// Every step is timed on its own, as the event loop would run it: the menu
// click (the window loaded if needed and shown), the events that follow (its
// activation step and its first paint), a tick of the history window's record count, the exit click and
// the deletion of the closed window. The longest of them is what a user
// waits for at worst; its time is the benchmark's own time, the reference's
// beside it. Before the first showing, the hidden history window's first
// record count tick (its view's first reading) is timed as well.
//
//   windows_bench
//
// The combined file is made once into /tmp (a copy of the million-row
// appointments file with a million directory entries added).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "appointment_book/frmSelvane.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "history_fixture.h"
#include "million_fixture.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

// The file with a million rows in every table, in a folder of its own.
QString millionWindowsFolder() {
  const QString folder = QDir::temp().filePath(QStringLiteral("selvane-windows-%1").arg(bench::kMillion));
  QDir().mkpath(folder);
  const QString link = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  const QString file = bench::millionEveryTableFile();
  if (QFile::symLinkTarget(link) != file) {
    QFile::remove(link);
    if (!QFile::link(file, link)) throw std::runtime_error("bench folder: cannot link the file");
  }
  return folder;
}

double msOf(const std::function<void()>& step) {
  const auto t0 = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Each step's time, by name, in the order they ran.
using Steps = std::vector<std::pair<std::string, double>>;

double longest(const Steps& steps) {
  double most = 0;
  for (const auto& s : steps) most = std::max(most, s.second);
  return most;
}

// What follows a showing: the posted events (the window's activation, its
// first layout and paint among them), then the window drawn once more.
// The closed window's deferred deletion, as the event loop runs it.
void deleteClosed() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void tick(frmHistory& history) { QMetaObject::invokeMethod(history.tmrHistory, "timeout"); }

// The count box must show every row of the file's History.
void checkCountShown(frmHistory& history, const QString& folder) {
  const long long rows = bench::history_detail::historyRows(QDir(folder).filePath(QStringLiteral("callinfo.mdb")));
  if (history.txtRecCount->text() != QString::number(rows))
    throw std::runtime_error("the record count shows " + history.txtRecCount->text().toStdString());
}

// The main window started and painted (untimed); then the history window:
// its hidden first tick, shown by one menu entry, a tick, closed by "&Exit",
// shown again by the other menu entry, a tick, closed again.
Steps historyRound(const QString& folder) {
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  Steps t;
  t.emplace_back("first_tick_hidden", msOf([] { tick(Forms::get<frmHistory>()); }));
  checkCountShown(Forms::get<frmHistory>(), folder);
  for (const char* entry : {"mnuAppointmentHistory", "mnuViewHistory"}) {
    const std::string prefix = entry == std::string("mnuAppointmentHistory") ? "open_" : "reopen_";
    QAction& menu = bench::control<QAction>(main, QString::fromLatin1(entry));
    t.emplace_back(prefix + "click", msOf([&] { menu.trigger(); }));
    frmHistory& history = Forms::get<frmHistory>();
    t.emplace_back(prefix + "paint", msOf([&] { bench::paint(history); }));
    t.emplace_back(prefix + "tick", msOf([&] { tick(history); }));
    checkCountShown(history, folder);
    t.emplace_back(prefix + "exit",
                   msOf([&] { bench::control<QPushButton>(history, QStringLiteral("cmdExit")).click(); }));
    t.emplace_back(prefix + "delete", msOf(deleteClosed));
  }
  bench::closeEverything();
  return t;
}

// The same for the directory window, which lists all its entries again at
// every activation. Before it first shows, it stands on one customer's
// entries, as the add cycle leaves it (untimed), so that its activation has
// the whole directory to list again.
Steps directoryRound(const QString& folder) {
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  DataSource& hidden = *Forms::get<frmCustBase>().dbCustBase;
  hidden.setRecordSource(QStringLiteral("Select * From custbase Where name = ?"), {QStringLiteral("7 Jackson")});
  hidden.Refresh();
  Steps t;
  for (const char* entry : {"munuSearchCustDirectory", "mnuCustBase"}) {
    const std::string prefix = entry == std::string("munuSearchCustDirectory") ? "open_" : "reopen_";
    QAction& menu = bench::control<QAction>(main, QString::fromLatin1(entry));
    t.emplace_back(prefix + "click", msOf([&] { menu.trigger(); }));
    frmCustBase& directory = Forms::get<frmCustBase>();
    t.emplace_back(prefix + "paint", msOf([&] { bench::paint(directory); }));
    if (directory.dbCustBase->RecordSource() != QStringLiteral("Select * From custbase"))
      throw std::runtime_error("the directory's activation did not run");
    if (directory.dbCustBase->recordset().RecordCount() == 0 && folder.contains(QStringLiteral("windows")))
      throw std::runtime_error("the directory shows no entry");
    t.emplace_back(prefix + "exit",
                   msOf([&] { bench::control<QPushButton>(directory, QStringLiteral("cmdExit")).click(); }));
    t.emplace_back(prefix + "delete", msOf(deleteClosed));
  }
  bench::closeEverything();
  return t;
}

// Runs a round over the full folder and one over the empty folder in every
// iteration. The manual time is the full round's longest step; counters
// hold each step's mean, the longest step's and the reference's.
void timeRounds(benchmark::State& state, const QString& full, const QString& empty,
                const std::function<Steps(const QString&)>& round) {
  std::map<std::string, double> sums;
  double longestTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    const Steps reference = round(empty);
    const Steps steps = round(full);
    for (const auto& s : steps) sums[s.first + "_ms"] += s.second;
    const double most = longest(steps);
    longestTotal += most;
    referenceTotal += longest(reference);
    state.SetIterationTime(most / 1e3);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  for (const auto& [name, sum] : sums) state.counters[name] = sum / n;
  state.counters["longest_ms"] = longestTotal / n;
  state.counters["ref_ms"] = referenceTotal / n;
  state.counters["ratio"] = referenceTotal > 0 ? longestTotal / referenceTotal : 0;
}

void BM_HistoryWindowOpenCloseReopen(benchmark::State& state) {
  const QString full =
      state.range(0) == bench::kMillion ? millionWindowsFolder() : bench::historyFolder(state.range(0));
  timeRounds(state, full, bench::historyFolder(0), historyRound);
}
BENCHMARK(BM_HistoryWindowOpenCloseReopen)
    ->Arg(bench::kMillion)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

// SQLite's own count of History on a connection of its own, as the
// reference for a count the program cannot take from what it kept.
double sqliteCountMs(const QString& folder) {
  const QByteArray path = QDir(folder).filePath(QStringLiteral("callinfo.mdb")).toUtf8();
  return msOf([&] {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM History", -1, &st, nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
  });
}

// Another program's commit: the first row's comment changes (SQLite
// writes nothing for an update that changes no value).
void touchFromOutside(const QString& folder) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("callinfo.mdb")).toUtf8().constData(), &db,
                  SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, 10000);
  const int rc = sqlite3_exec(db, "UPDATE History SET Comments = CASE WHEN Comments = 'a' THEN 'b' ELSE 'a' END WHERE rowid = 1", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("the outside write failed");
}

// History "&Clear" after a search ("*son" by name), and the window closed
// and shown again, with the file as it was (range(1) == 0) or after another
// program's commit (1), each timed from the click through the posted events,
// a paint and a record count tick, beside SQLite's own count of History.
void BM_HistoryClearAndReopen(benchmark::State& state) {
  const QString folder = state.range(0) == bench::kMillion ? millionWindowsFolder() : bench::historyFolder(state.range(0));
  const bool changed = state.range(1) != 0;
  std::vector<double> clear, reopen, reference;
  for (auto _ : state) {
    bench::pointProgramAt(folder);
    frmSelvane& main = Forms::show<frmSelvane>();
    bench::paint(main);
    frmHistory* history = &Forms::show<frmHistory>();
    bench::paint(*history);
    bench::control<QRadioButton>(*history, "OptByName").setChecked(true);
    bench::control<QLineEdit>(*history, "txtSearch1").setText(QStringLiteral("*son"));
    bench::control<QPushButton>(*history, "cmdSearch").click();
    bench::paint(*history);
    if (changed) touchFromOutside(folder);
    reference.push_back(sqliteCountMs(folder));
    clear.push_back(msOf([&] {
      bench::control<QPushButton>(*history, "cmdClear").click();
      bench::paint(*history);
      tick(*history);
    }));
    checkCountShown(*history, folder);
    bench::control<QPushButton>(*history, "cmdExit").click();
    deleteClosed();
    if (changed) touchFromOutside(folder);
    reopen.push_back(msOf([&] {
      bench::control<QAction>(main, "mnuViewHistory").trigger();
      history = &Forms::get<frmHistory>();
      bench::paint(*history);
      tick(*history);
    }));
    checkCountShown(*history, folder);
    bench::closeEverything();
    state.SetIterationTime(std::max(clear.back(), reopen.back()) / 1e3);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  };
  state.counters["clear_min_ms"] = bench::minimumOf(clear);
  state.counters["clear_median_ms"] = median(clear);
  state.counters["reopen_min_ms"] = bench::minimumOf(reopen);
  state.counters["reopen_median_ms"] = median(reopen);
  state.counters["sqlite_count_min_ms"] = bench::minimumOf(reference);
  state.counters["sqlite_count_median_ms"] = median(reference);
  state.counters["clear_ratio_median"] = median(clear) / std::max(median(reference), 1e-9);
  state.counters["reopen_ratio_median"] = median(reopen) / std::max(median(reference), 1e-9);
}
BENCHMARK(BM_HistoryClearAndReopen)
    ->Args({bench::kMillion, 0})
    ->Args({bench::kMillion, 1})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DirectoryWindowOpenCloseReopen(benchmark::State& state) {
  timeRounds(state, millionWindowsFolder(), bench::historyFolder(0), directoryRound);
}
BENCHMARK(BM_DirectoryWindowOpenCloseReopen)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
