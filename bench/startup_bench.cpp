// Start-up to a painted, usable main window with a large History, against
// the same start-up with an empty file, alternating in every iteration.
// The main window's load step loads every other window hidden and gives
// their data sources the file; the history window's view is among them.
//
//   startup_bench --benchmark_repetitions=5
//
// The 10M-row file is made once into /tmp (about 1 GB, a minute or so).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include "appointment_book/frmSelvane.h"
#include "history_fixture.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

void startAndPaint(const QString& folder) {
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
}

void BM_StartupToPaintedMainWindow(benchmark::State& state) {
  const QString empty = bench::historyFolder(0);
  const QString full = bench::historyFolder(state.range(0));
  // Timed: the start and the first paint; the windows are closed between
  // starts, untimed.
  using Clock = std::chrono::steady_clock;
  double stepTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    startAndPaint(empty);
    const double reference = std::chrono::duration<double>(Clock::now() - t0).count();
    bench::closeEverything();
    t0 = Clock::now();
    startAndPaint(full);
    const double step = std::chrono::duration<double>(Clock::now() - t0).count();
    bench::closeEverything();
    referenceTotal += reference;
    stepTotal += step;
    state.SetIterationTime(step);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ref_ms"] = referenceTotal / n * 1e3;
  state.counters["ratio"] = stepTotal / referenceTotal;
}
BENCHMARK(BM_StartupToPaintedMainWindow)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(5)
    ->UseManualTime()
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
