// Times one step against a reference measured in the same run: the two
// alternate in every iteration, so that a busy machine slows both alike.
// Reports the step's own time, the reference's ("ref_ms") and their ratio.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace selvane::bench {

template <class Step, class Reference>
void timeAgainst(benchmark::State& state, Step step, Reference reference) {
  using Clock = std::chrono::steady_clock;
  double stepTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    const auto r0 = Clock::now();
    reference();
    const auto r1 = Clock::now();
    step();
    const auto s1 = Clock::now();
    const double stepSeconds = std::chrono::duration<double>(s1 - r1).count();
    referenceTotal += std::chrono::duration<double>(r1 - r0).count();
    stepTotal += stepSeconds;
    state.SetIterationTime(stepSeconds);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ref_ms"] = referenceTotal / n * 1e3;
  state.counters["ratio"] = referenceTotal > 0 ? stepTotal / referenceTotal : 0;
}

// The smallest of the repetitions, beside the mean and median that the
// library reports.
inline double minimumOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

}  // namespace selvane::bench
