// Steps that scan, run from the windows while the event loop goes on, each
// beside a reference measured in the same iteration: the history window's
// "&Search" for `*son` (1M and 10M History rows, one row changed by another
// program before each) and the late check's "&Proceed" and "&Cancel" over a
// million appointments, beside SQLite's own scan of the same rows; the
// history window's record count tick right after start (1M and 10M), beside
// SQLite's own count; start-up with a million rows in every table, beside
// start-up over an empty file. Besides the step's time and its ratio to the
// reference, each reports the longest event-loop block while the step ran
// ("block_ms": the longest gap between two turns of the event loop,
// measured by a timer due at every turn, less the main thread's wait for a
// processor meanwhile) and the first paint after it ("paint_ms").
//
//   QT_QPA_PLATFORM=offscreen windows_search_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "history/frmHistory.h"
#include "history_fixture.h"
#include "million_fixture.h"
#include "platform/engine/clock.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point t0) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

// Time the calling thread has spent waiting for a processor so far: on a
// busy machine a gap in the event loop is partly the scheduler's.
double runQueueWaitMs() {
  std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
  if (!f) return 0;
  unsigned long long running = 0, waiting = 0;
  const int read = std::fscanf(f, "%llu %llu", &running, &waiting);
  std::fclose(f);
  return read == 2 ? double(waiting) / 1e6 : 0;
}

// The longest time the event loop did not turn while a step ran, less the
// time the thread waited for a processor meanwhile.
class BlockWatch {
 public:
  BlockWatch() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
  }
  double around(const std::function<void()>& step) {
    longest_ = 0;
    last_ = SteadyClock::now();
    lastWait_ = runQueueWaitMs();
    timer_.start();
    step();
    turn();
    timer_.stop();
    return longest_;
  }

 private:
  void turn() {
    const double wait = runQueueWaitMs();
    longest_ = std::max(longest_, msSince(last_) - (wait - lastWait_));
    last_ = SteadyClock::now();
    lastWait_ = wait;
  }
  QTimer timer_;
  SteadyClock::time_point last_;
  double lastWait_ = 0;
  double longest_ = 0;
};

// Rows SQLite itself lists for a statement on a connection of its own.
size_t sqliteList(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  std::vector<long long> ids;
  while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return ids.size();
}

// Another program's change to one row of History, so that a search cannot
// take its last result as it stood.
void touchHistory(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  char* err = nullptr;
  const int rc = sqlite3_exec(db,
                              "UPDATE History SET Comments = CASE WHEN Comments LIKE 'x%' THEN substr(Comments, 2) "
                              "ELSE 'x' || Comments END WHERE rowid = 1",
                              nullptr, nullptr, &err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(err ? err : "touch failed");
}

// The events a step posted handled and the window drawn once.
double paintAfterStep(QWidget& w) {
  const auto t0 = SteadyClock::now();
  QCoreApplication::sendPostedEvents();
  (void)w.grab();
  return msSince(t0);
}

struct Totals {
  double step = 0, reference = 0, block = 0, paint = 0;
  void report(benchmark::State& state) const {
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ref_ms"] = reference / n;
    state.counters["ratio"] = reference > 0 ? step / reference : 0;
    state.counters["block_ms"] = block / n;
    state.counters["paint_ms"] = paint / n;
  }
};

void BM_HistorySearchClick(benchmark::State& state) {
  const QString folder = bench::historyFolder(state.range(0));
  const QString path = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  frmHistory& history = Forms::show<frmHistory>();
  bench::paint(history);
  bench::control<QRadioButton>(history, QStringLiteral("OptByName")).click();
  bench::control<QLineEdit>(history, QStringLiteral("txtSearch1")).setText(QStringLiteral("*son"));
  QPushButton& search = bench::control<QPushButton>(history, QStringLiteral("cmdSearch"));
  BlockWatch watch;
  Totals totals;
  size_t expected = 0;
  for (auto _ : state) {
    touchHistory(path);
    auto t0 = SteadyClock::now();
    expected = sqliteList(path, "SELECT rowid FROM History WHERE [Customer Name] GLOB '*son'");
    totals.reference += msSince(t0);
    t0 = SteadyClock::now();
    totals.block += watch.around([&] { search.click(); });
    const double step = msSince(t0);
    totals.step += step;
    totals.paint += paintAfterStep(history);
    state.SetIterationTime(step / 1e3);
  }
  if (size_t(history.Data1->recordset().RecordCount()) != expected) state.SkipWithError("the search found other rows");
  state.counters["rows"] = double(expected);
  totals.report(state);
  bench::closeEverything();
}
BENCHMARK(BM_HistorySearchClick)
    ->Arg(bench::kMillion)
    ->Arg(10'000'000)
    ->Iterations(2)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "&Proceed" over a million appointments, a third of them late; then
// "&Cancel", which lists every appointment again ("cancel_ms" and its
// longest block "cancel_block_ms").
void BM_ProceedClick(benchmark::State& state) {
  const QString folder = bench::millionFolder();
  Clock::setFixed(bench::clockAmongThem());
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  frmckforLate* check = &Forms::show<frmckforLate>();
  bench::LateRowsReference ref(QDir(folder).filePath(QStringLiteral("callinfo.mdb")), "calls", "Time");
  BlockWatch watch;
  Totals totals;
  double cancelTotal = 0, cancelBlock = 0;
  size_t expected = 0;
  for (auto _ : state) {
    auto t0 = SteadyClock::now();
    expected = ref.listLate(Clock::now());
    totals.reference += msSince(t0);
    t0 = SteadyClock::now();
    totals.block += watch.around([&] { check->cdmCheck->click(); });
    const double step = msSince(t0);
    totals.step += step;
    totals.paint += paintAfterStep(main);
    state.SetIterationTime(step / 1e3);
    if (size_t(main.Data1->recordset().RecordCount()) != expected) state.SkipWithError("the reference lists other rows");
    // "&Cancel": every appointment listed again, the file unchanged.
    t0 = SteadyClock::now();
    cancelBlock += watch.around([&] { check->cmdExit->click(); });
    cancelTotal += msSince(t0);
    paintAfterStep(main);
    if (main.Data1->recordset().RecordCount() != bench::kMillion) state.SkipWithError("Cancel lists other rows");
    check = &Forms::show<frmckforLate>();
  }
  state.counters["late"] = double(expected);
  totals.report(state);
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["cancel_ms"] = cancelTotal / n;
  state.counters["cancel_block_ms"] = cancelBlock / n;
  bench::closeEverything();
  Clock::reset();
}
BENCHMARK(BM_ProceedClick)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The history window's record count tick right after start, its view
// still being listed aside (10M History rows): the tick waits for the
// listing while the windows keep painting. The reference is SQLite's own
// count of the table.
void BM_FirstHistoryTickAfterStart(benchmark::State& state) {
  const QString folder = bench::historyFolder(state.range(0));
  const QString path = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  BlockWatch watch;
  Totals totals;
  for (auto _ : state) {
    auto t0 = SteadyClock::now();
    const size_t rows = sqliteList(path, "SELECT count(*) FROM History");
    benchmark::DoNotOptimize(rows);
    totals.reference += msSince(t0);
    bench::pointProgramAt(folder);
    frmSelvane& main = Forms::show<frmSelvane>();
    // The start step's posted events: the listings aside begin.
    QCoreApplication::sendPostedEvents();
    frmHistory& history = Forms::get<frmHistory>();
    t0 = SteadyClock::now();
    totals.block += watch.around([&] { QMetaObject::invokeMethod(history.tmrHistory, "timeout"); });
    const double step = msSince(t0);
    totals.step += step;
    totals.paint += paintAfterStep(main);
    state.SetIterationTime(step / 1e3);
    if (history.txtRecCount->text() != QString::number(state.range(0))) state.SkipWithError("the count is wrong");
    bench::closeEverything();
  }
  totals.report(state);
}
BENCHMARK(BM_FirstHistoryTickAfterStart)
    ->Arg(bench::kMillion)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Start-up to a painted main window over a million rows in each of calls,
// History, Overdue and CustBase, beside the same start over an empty file
// in the same iteration; with the longest event-loop block of the start.
void BM_StartupEveryTable(benchmark::State& state) {
  const QString folder = QDir::temp().filePath(QStringLiteral("selvane-windows-%1").arg(bench::kMillion));
  QDir().mkpath(folder);
  const QString link = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  const QString file = bench::millionEveryTableFile();
  if (QFile::symLinkTarget(link) != file) {
    QFile::remove(link);
    if (!QFile::link(file, link)) throw std::runtime_error("bench folder: cannot link the file");
  }
  const QString empty = bench::historyFolder(0);
  auto startAndPaint = [](const QString& at) {
    bench::pointProgramAt(at);
    frmSelvane& main = Forms::show<frmSelvane>();
    bench::paint(main);
  };
  BlockWatch watch;
  Totals totals;
  for (auto _ : state) {
    auto t0 = SteadyClock::now();
    startAndPaint(empty);
    totals.reference += msSince(t0);
    bench::closeEverything();
    t0 = SteadyClock::now();
    totals.block += watch.around([&] { startAndPaint(folder); });
    const double step = msSince(t0);
    totals.step += step;
    state.SetIterationTime(step / 1e3);
    if (Forms::get<frmSelvane>().Data1->recordset().RecordCount() != bench::kMillion)
      state.SkipWithError("the main view is not the whole table");
    bench::closeEverything();
  }
  totals.report(state);
}
BENCHMARK(BM_StartupEveryTable)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
