// The late monitor's tick as the running program takes it, over a million
// late-monitor rows: the main window and its hidden late-check window, the
// tick's handler timed on its own (what holds up the event loop), and the
// wait for its answer reported beside it. The reference, alternating in
// every iteration, is SQLite listing the same late rows.
//
// Arguments: 0 sets the clock before every appointment (nothing late: the
// check reads every row), 1 a third of the way in (a late row comes early).
#include <benchmark/benchmark.h>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "history_fixture.h"
#include "million_fixture.h"
#include "platform/engine/clock.h"
#include "platform/file_jobs.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

void BM_MonitorTick(benchmark::State& state) {
  bench::pointProgramAt(bench::millionFolder());
  Clock::setFixed(state.range(0) == 0 ? bench::clockBeforeAll() : bench::clockAmongThem());
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  DataSource& late = *Forms::get<frmckforLate>().dbLate;
  bench::LateRowsReference reference(bench::millionFile(), "Overdue", "when");

  using Steady = std::chrono::steady_clock;
  double tickTotal = 0, answerTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    const auto r0 = Steady::now();
    benchmark::DoNotOptimize(reference.listLate(Clock::now()));
    const auto t0 = Steady::now();
    main.Timer2_Timer();
    const auto t1 = Steady::now();
    FileJobs::finishJobsOf(&main);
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
