// Memory of the history window over a large History: what showing it
// costs, and what is left after sequences of Refresh, a search and Clear,
// measured as resident memory growth against the moment before the window
// showed (the main window already up), and the process's peak growth.
//
//   memory_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "appointment_book/frmSelvane.h"
#include "history/frmHistory.h"
#include "history_fixture.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

void BM_HistoryWindowMemory(benchmark::State& state) {
  const QString folder = bench::historyFolder(state.range(0));
  double opened = 0, left = 0, most = 0, peak = 0;
  for (auto _ : state) {
    bench::pointProgramAt(folder);
    bench::paint(Forms::show<frmSelvane>());
    // The hidden windows' views are listed meanwhile on threads of their
    // own, whose reads come and go: the moment is taken once they are done,
    // and before the hidden history window's first count tick (500 ms)
    // takes its view in, so that showing it still counts the view's memory.
    bench::waitAMoment(300);
    const double before = bench::residentMiB();
    const double peakBefore = bench::peakMiB();

    frmHistory& history = Forms::show<frmHistory>();
    bench::paint(history);
    opened = bench::residentMiB() - before;
    most = opened;
    auto step = [&](const char* button) {
      bench::control<QPushButton>(history, button).click();
      bench::paint(history);
      left = bench::residentMiB() - before;
      most = std::max(most, left);
    };
    bench::control<QRadioButton>(history, "OptByName").setChecked(true);
    bench::control<QLineEdit>(history, "txtSearch1").setText(QStringLiteral("*son"));
    for (int round = 0; round < 3; ++round) {
      step("cmdRefresh");
      bench::control<QLineEdit>(history, "txtSearch1").setText(QStringLiteral("*son"));
      step("cmdSearch");
      step("cmdRefresh");
      step("cmdClear");
    }
    peak = std::max(0.0, bench::peakMiB() - peakBefore);
    bench::closeEverything();
  }
  state.counters["open_MiB"] = opened;
  state.counters["after_sequence_MiB"] = left;
  state.counters["most_MiB"] = most;
  state.counters["peak_growth_MiB"] = peak;
}
BENCHMARK(BM_HistoryWindowMemory)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
