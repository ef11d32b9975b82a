// The first "&Update" of an add right after start, while the hidden
// windows' views are still being listed off the event loop: a History of a
// million rows whose row ids have gaps (every tenth row deleted), so that
// its view cannot be told by its ends alone and takes a while to list.
// Timed: the click on "&Update", from the click to its return (what holds
// the window up); beside it, the same click right after a start on an
// empty file, in the same iteration.
//
//   startup_update_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <stdexcept>

#include "appointment_book/frmSelvane.h"
#include "history_fixture.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

constexpr long long kRows = 1'000'000;

// A folder whose History is kRows rows with every tenth one deleted; made
// once from the history fixture, reused while its rows are there.
QString gappedHistoryFolder() {
  const QString folder = QDir::temp().filePath(QStringLiteral("selvane-history-gaps-%1").arg(kRows));
  const QString path = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  if (bench::history_detail::historyRows(path) >= kRows * 9 / 10) return folder;
  QDir().mkpath(folder);
  QFile::remove(path);
  const QString full = QDir(bench::historyFolder(kRows)).filePath(QStringLiteral("callinfo.mdb"));
  if (!QFile::copy(full, path)) throw std::runtime_error("cannot copy the history file");
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  const int rc = sqlite3_exec(db, "DELETE FROM History WHERE rowid % 10 = 5", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot cut gaps into the history file");
  return folder;
}

// Starts the program on the folder, paints its main window, types an
// appointment into a new row and times the click on "&Update".
double firstUpdateMs(const QString& folder) {
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  bench::control<QPushButton>(main, QStringLiteral("cmdNew")).click();
  bench::control<QComboBox>(main, QStringLiteral("DBCEmployee")).setEditText(QStringLiteral("Sam"));
  bench::control<QLineEdit>(main, QStringLiteral("txtSTime")).setText(QStringLiteral("12/17/2026 3:00:00 PM"));
  bench::control<QComboBox>(main, QStringLiteral("cbSchedDay")).setEditText(QStringLiteral("Thursday"));
  bench::control<QComboBox>(main, QStringLiteral("DBCCustomerName")).setEditText(QStringLiteral("Ann Tamberson"));
  bench::control<QLineEdit>(main, QStringLiteral("txtPhone")).setText(QStringLiteral("555-0101"));
  bench::control<QComboBox>(main, QStringLiteral("cbDone")).setEditText(QStringLiteral("no"));
  const auto t0 = std::chrono::steady_clock::now();
  bench::control<QPushButton>(main, QStringLiteral("cmdNew")).click();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  bench::closeEverything();
  return ms;
}

void BM_FirstUpdateRightAfterStart(benchmark::State& state) {
  const QString empty = bench::historyFolder(0);
  const QString gapped = gappedHistoryFolder();
  double stepTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    const double reference = firstUpdateMs(empty);
    const double step = firstUpdateMs(gapped);
    referenceTotal += reference;
    stepTotal += step;
    state.SetIterationTime(step / 1e3);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ref_ms"] = referenceTotal / n;
  state.counters["ratio"] = stepTotal / referenceTotal;
}
BENCHMARK(BM_FirstUpdateRightAfterStart)
    ->Iterations(5)
    ->UseManualTime()
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
