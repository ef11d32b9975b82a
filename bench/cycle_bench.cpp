// The add and edit cycles' clicks with a million rows in each of calls,
// History, Overdue and CustBase: "&Add New", "&Update" of the add (which
// looks the customer up in the directory), "&Edit" and "&Update" of the
// edit, then "&Update" of an edit and "&Delete" of appointments another
// program wrote without the program's link to their late-monitor rows,
// each timed from the click to its return, beside the same click on an
// empty file in the same iteration. Reports the min and median over the
// iterations of each click and of its reference.
//
//   cycle_bench
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <map>

#include "appointment_book/frmSelvane.h"
#include "history_fixture.h"
#include "million_fixture.h"
#include "platform/bound_grid.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

// A folder whose callinfo.mdb is a fresh copy of `file`, so that the rows
// the cycles add never reach the shared fixture.
QString folderWithCopyOf(const QString& file, const QString& name) {
  const QString folder = QDir::temp().filePath(name);
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  QFile::remove(path);
  if (!QFile::copy(file, path)) throw std::runtime_error("cannot copy the bench file");
  return folder;
}

double clickMs(QWidget& window, const char* button) {
  const auto t0 = std::chrono::steady_clock::now();
  bench::control<QPushButton>(window, button).click();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  QCoreApplication::processEvents();
  return ms;
}

// One add cycle and one edit cycle of the row it added; the four clicks' times.
std::map<std::string, double> cycles(const QString& folder) {
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  std::map<std::string, double> t;
  t["add_new"] = clickMs(main, "cmdNew");
  bench::control<QComboBox>(main, "DBCEmployee").setEditText(QStringLiteral("Sam"));
  bench::control<QLineEdit>(main, "txtSTime").setText(QStringLiteral("12/17/2026 3:00:00 PM"));
  bench::control<QComboBox>(main, "cbSchedDay").setEditText(QStringLiteral("Thursday"));
  bench::control<QComboBox>(main, "DBCCustomerName").setEditText(QStringLiteral("Ann Tamberson"));
  bench::control<QLineEdit>(main, "txtAddress").setText(QStringLiteral("1 Elm Street"));
  bench::control<QLineEdit>(main, "txtPhone").setText(QStringLiteral("555-0101"));
  bench::control<QPlainTextEdit>(main, "txtComments").setPlainText(QStringLiteral("new filter"));
  bench::control<QComboBox>(main, "cbDone").setEditText(QStringLiteral("no"));
  t["update_add"] = clickMs(main, "cmdNew");
  main.DBGridCalls->setRecordSelectors(true);  // the added row, picked
  t["edit"] = clickMs(main, "cmdEdit");
  bench::control<QPlainTextEdit>(main, "txtComments").setPlainText(QStringLiteral("filter and pump"));
  t["update_edit"] = clickMs(main, "cmdEdit");

  // Two appointments another program wrote, with late-monitor rows but no
  // link to them (untimed); the last row of the view is each in turn.
  {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("callinfo.mdb")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db,
                 "INSERT INTO calls (Day, Time, Done) VALUES ('Friday', '12/18/2026 9:00:00 AM', 'No'), "
                 "('Friday', '12/18/2026 10:00:00 AM', 'No');"
                 "INSERT INTO Overdue (\"when\", Done, TimeTaken) VALUES ('12/18/2026 9:00:00 AM', 'No', ''), "
                 "('12/18/2026 10:00:00 AM', 'No', '');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  bench::control<QAction>(main, "mnuRefresh").trigger();
  main.Data1->recordset().MoveLast();
  main.DBGridCalls->setRecordSelectors(true);
  t["edit_unlinked"] = clickMs(main, "cmdEdit");
  t["update_edit_unlinked"] = clickMs(main, "cmdEdit");
  main.Data1->recordset().MoveLast();
  main.Data1->recordset().MovePrevious();
  main.DBGridCalls->setRecordSelectors(true);
  t["delete_unlinked"] = clickMs(main, "cmd1Delete");
  bench::closeEverything();
  return t;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CycleClicksAtAMillion(benchmark::State& state) {
  const QString million = bench::millionEveryTableFile();
  const QString emptyFile = QDir(bench::historyFolder(0)).filePath(QStringLiteral("callinfo.mdb"));
  std::map<std::string, std::vector<double>> step, reference;
  for (auto _ : state) {
    state.PauseTiming();
    const QString emptyFolder = folderWithCopyOf(emptyFile, QStringLiteral("selvane-cycle-empty"));
    const QString fullFolder = folderWithCopyOf(million, QStringLiteral("selvane-cycle-million"));
    state.ResumeTiming();
    for (const auto& [click, ms] : cycles(emptyFolder)) reference[click].push_back(ms);
    for (const auto& [click, ms] : cycles(fullFolder)) step[click].push_back(ms);
  }
  for (const auto& [click, times] : step) {
    state.counters[click + "_min_ms"] = bench::minimumOf(times);
    state.counters[click + "_median_ms"] = median(times);
    state.counters[click + "_ref_min_ms"] = bench::minimumOf(reference[click]);
    state.counters[click + "_ref_median_ms"] = median(reference[click]);
  }
}
BENCHMARK(BM_CycleClicksAtAMillion)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
