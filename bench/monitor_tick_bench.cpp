// The late monitor's tick as the running program takes it, over a million
// late-monitor rows: the main window and its hidden late-check window, the
// tick's handler timed on its own (what holds up the event loop), and the
// wait for its answer reported beside it. The reference, alternating in
// every iteration, is SQLite's own reading of the same rows.
//
// Arguments: 0 sets the clock before every appointment (nothing late: the
// check reads every row), 1 a third of the way in (a late row comes early).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "history_fixture.h"
#include "million_fixture.h"
#include "platform/engine/clock.h"
#include "platform/engine/general_date.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

// The program's folder, its callinfo.mdb the million-row file.
QString millionFolder() {
  const QString folder = QDir::temp().filePath(QStringLiteral("selvane-million-program"));
  QDir().mkpath(folder);
  const QString link = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  QFile::remove(link);
  QFile::link(bench::millionFile(), link);
  return folder;
}

struct SqliteScan {
  explicit SqliteScan(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, "SELECT rowid FROM Overdue WHERE Done = 'no' AND \"when\" < ?", -1, &scan, nullptr);
  }
  ~SqliteScan() {
    sqlite3_finalize(scan);
    sqlite3_close(db);
  }
  size_t listLate(const QByteArray& now) {
    sqlite3_bind_text(scan, 1, now.constData(), int(now.size()), SQLITE_TRANSIENT);
    size_t n = 0;
    while (sqlite3_step(scan) == SQLITE_ROW) ++n;
    sqlite3_reset(scan);
    return n;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* scan = nullptr;
};

void BM_MonitorTick(benchmark::State& state) {
  bench::pointProgramAt(millionFolder());
  Clock::setFixed(state.range(0) == 0 ? bench::clockBeforeAll() : bench::clockAmongThem());
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  DataSource& late = *Forms::get<frmckforLate>().dbLate;
  SqliteScan reference(bench::millionFile());
  const QByteArray now = GeneralDate::format(Clock::now()).toUtf8();

  using Steady = std::chrono::steady_clock;
  double tickTotal = 0, answerTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    const auto r0 = Steady::now();
    benchmark::DoNotOptimize(reference.listLate(now));
    const auto t0 = Steady::now();
    main.Timer2_Timer();
    const auto t1 = Steady::now();
    late.finishAsking();
    const auto t2 = Steady::now();
    const double tick = std::chrono::duration<double>(t1 - t0).count();
    referenceTotal += std::chrono::duration<double>(t0 - r0).count();
    tickTotal += tick;
    answerTotal += std::chrono::duration<double>(t2 - t0).count();
    state.SetIterationTime(tick);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ref_ms"] = referenceTotal / n * 1e3;
  state.counters["answer_ms"] = answerTotal / n * 1e3;
  state.counters["answer_ratio"] = answerTotal / referenceTotal;
  bench::closeEverything();
  Clock::reset();
}
BENCHMARK(BM_MonitorTick)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
