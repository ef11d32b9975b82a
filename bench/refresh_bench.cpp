// Refresh of a million-row History view after another connection changed
// the file (so that nothing can be taken as it stood), beside SQLite's own
// listing of the same rows in the same iteration: the whole table against
// "SELECT rowid", a keyword search against SQLite's GLOB.
//
//   refresh_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "history_fixture.h"
#include "platform/data_source.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

struct Plain {
  explicit Plain(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  }
  ~Plain() { sqlite3_close(db); }
  size_t list(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::vector<long long> ids;
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return ids.size();
  }
  // A change by another program (a real one: writing a field's own value
  // back changes nothing in the file): nothing of the view may be reused.
  void touch() {
    char* err = nullptr;
    if (sqlite3_exec(db,
                     "UPDATE History SET Comments = CASE WHEN Comments LIKE 'x%' THEN substr(Comments, 2) ELSE 'x' || "
                     "Comments END "
                     "WHERE rowid = 1",
                     nullptr, nullptr, &err) != SQLITE_OK)
      throw std::runtime_error(err ? err : "touch failed");
  }
  sqlite3* db = nullptr;
};

void refreshAgainst(benchmark::State& state, const QString& source, const engine::Params& params, const char* sql) {
  const QString path = QDir(bench::historyFolder(1'000'000)).filePath(QStringLiteral("callinfo.mdb"));
  DataSource view(QStringLiteral("Data1"), source, nullptr);
  view.setRecordSource(source, params);
  view.setDatabaseName(path);
  view.open();
  Plain plain(path);
  using Clock = std::chrono::steady_clock;
  double stepTotal = 0, referenceTotal = 0;
  for (auto _ : state) {
    plain.touch();
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(plain.list(sql));
    const double reference = std::chrono::duration<double>(Clock::now() - t0).count();
    t0 = Clock::now();
    view.Refresh();
    benchmark::DoNotOptimize(view.recordset().RecordCount());
    const double step = std::chrono::duration<double>(Clock::now() - t0).count();
    referenceTotal += reference;
    stepTotal += step;
    state.SetIterationTime(step);
  }
  state.counters["rows"] = view.recordset().RecordCount();
  state.counters["ref_ms"] = referenceTotal / double(state.iterations()) * 1e3;
  state.counters["ratio"] = stepTotal / referenceTotal;
}

void BM_RefreshWholeHistory(benchmark::State& state) {
  refreshAgainst(state, QStringLiteral("History"), {}, "SELECT rowid FROM History");
}
BENCHMARK(BM_RefreshWholeHistory)
    ->Iterations(10)
    ->UseManualTime()
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

void BM_RefreshSearch(benchmark::State& state) {
  refreshAgainst(state, QStringLiteral("Select * From history Where [customer name] like ?"), {QStringLiteral("*son")},
                 "SELECT rowid FROM History WHERE [Customer Name] GLOB '*son'");
}
BENCHMARK(BM_RefreshSearch)
    ->Iterations(10)
    ->UseManualTime()
    ->ComputeStatistics("min", bench::minimumOf)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
