// How a data source over a large History table opens and moves, next to
// what SQLite itself needs to list the same row ids.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/data_source.h"
#include "platform/engine/schema.h"

using namespace selvane;

namespace {

// Lives for the whole process, so every generated file stays readable across benchmarks, and
// QTemporaryDir removes the folder and its files when the process ends.
QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// SQLITE_DONE and SQLITE_ROW pass as well as SQLITE_OK, so the same check covers open, exec and
// step; any other code throws with the connection's own error text.
void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// A callinfo.mdb whose History holds `rows` generated rows, made once.
QString historyFile(int rows) {
  // Keyed by row count, so each size is built once per process and every benchmark asking for it
  // gets the same path.
  static std::map<int, QString> made;
  auto it = made.find(rows);
  if (it != made.end()) return it->second;
  const QString path = QDir(folder().path()).filePath(QStringLiteral("history_%1.mdb").arg(rows));
  engine::createCallinfoFile(path);
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  // All inserts run in one transaction, so a million rows cost one commit instead of one per row.
  check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
  sqlite3_stmt* st = nullptr;
  check(sqlite3_prepare_v2(db,
                           "INSERT INTO History (time, day, [Customer Name], Address, Phone, "
                           "Employee, Comments, Time_Taken, Invoice) VALUES (?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr),
        db);
  static const char* days[] = {"Monday", "Tuesday", "Wensday", "Thursday", "Friday"};
  for (int i = 0; i < rows; ++i) {
    // For i = 30 the row is "3/3/2024 7:00:00 AM", Monday, "Customer 30son", "30 Main Street",
    // "555-0030", "Employee 10", the fixed comment, an empty Time_Taken and invoice "31".
    const QByteArray values[] = {QStringLiteral("3/%1/2024 %2:00:00 AM").arg(i % 28 + 1).arg(i % 12 + 1).toUtf8(),
                                 days[i % 5],
                                 QStringLiteral("Customer %1son").arg(i % 5000).toUtf8(),
                                 QStringLiteral("%1 Main Street").arg(i).toUtf8(),
                                 QStringLiteral("555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')).toUtf8(),
                                 QStringLiteral("Employee %1").arg(i % 20).toUtf8(),
                                 "Replace the filter and check the pump",
                                 "",
                                 QByteArray::number(i + 1)};
    // All nine columns are bound as text, and SQLITE_TRANSIENT makes SQLite take its own copy of
    // each value, so nothing depends on how long the local arrays live.
    for (int c = 0; c < 9; ++c)
      sqlite3_bind_text(st, c + 1, values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
    check(sqlite3_step(st), db);
    // Reset lets the one prepared insert run again; every placeholder is bound afresh on the next
    // pass.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
  // The path is cached only once the commit has gone through.
  made[rows] = path;
  return path;
}

double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Dividing by 1024 turns the figure into MiB; it is the peak over the whole process, so it
  // includes any work done before the view opened, such as building the file.
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double residentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = statm.readAll().split(' ');
  // The second field of statm is the resident page count, multiplied here by a 4096-byte page; a
  // missing file or field gives 0.
  return parts.value(1).toDouble() * 4096 / (1024.0 * 1024.0);
}

// Refresh of an open data source: the time until its first row is current
// and read.
void BM_DataSourceRefresh(benchmark::State& state) {
  const QString path = historyFile(int(state.range(0)));
  DataSource source(QStringLiteral("Data1"), QStringLiteral("History"), nullptr);
  source.setDatabaseName(path);
  // Opened once outside the loop, so each iteration times only Refresh and the read of the current
  // row.
  source.open();
  for (auto _ : state) {
    source.Refresh();
    benchmark::DoNotOptimize(source.recordset().field(QStringLiteral("Invoice")));
  }
  state.counters["rows"] = source.recordset().RecordCount();
}

// A data source made and opened from nothing: the file opened, the view
// run, the first row read.
void BM_DataSourceOpen(benchmark::State& state) {
  const QString path = historyFile(int(state.range(0)));
  // Construction, open, the read and the destructor at the end of the loop body are all timed.
  for (auto _ : state) {
    DataSource source(QStringLiteral("Data1"), QStringLiteral("History"), nullptr);
    source.setDatabaseName(path);
    source.open();
    benchmark::DoNotOptimize(source.recordset().field(QStringLiteral("Invoice")));
  }
}

// SQLite alone: list the row ids of History through the C API.
void BM_SqliteListRowIds(benchmark::State& state) {
  const QString path = historyFile(int(state.range(0)));
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    // Prepared and finalized inside the loop, so every iteration pays for compiling the query, as
    // a fresh open would.
    sqlite3_prepare_v2(db, "SELECT rowid FROM History", -1, &st, nullptr);
    std::vector<long long> ids;
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    // Passing the buffer to DoNotOptimize keeps the compiler from dropping the collected ids.
    benchmark::DoNotOptimize(ids.data());
  }
  sqlite3_close(db);
}

// Counting and moving cost the same whatever the size of the view.
void BM_RecordCountAndMoves(benchmark::State& state) {
  const QString path = historyFile(int(state.range(0)));
  DataSource source(QStringLiteral("Data1"), QStringLiteral("History"), nullptr);
  source.setDatabaseName(path);
  source.open();
  Recordset& rs = source.recordset();
  // Each iteration starts from wherever the four moves of the previous one left the cursor.
  for (auto _ : state) {
    benchmark::DoNotOptimize(rs.RecordCount());
    rs.MoveLast();
    rs.MovePrevious();
    rs.MoveFirst();
    rs.MoveNext();
  }
}

// Memory with the million-row view open, as the process sees it.
void BM_MillionRowViewMemory(benchmark::State& state) {
  const QString path = historyFile(1000000);
  // Taken before the source exists, so the growth counter covers only what opening the view added.
  const double before = residentMiB();
  std::unique_ptr<DataSource> source;
  for (auto _ : state) {
    source = std::make_unique<DataSource>(QStringLiteral("Data1"), QStringLiteral("History"), nullptr);
    source->setDatabaseName(path);
    source->open();
  }
  // Read while the source is still alive; with Iterations(1) the loop runs once, so source is set.
  state.counters["rows"] = source->recordset().RecordCount();
  state.counters["resident_growth_MiB"] = residentMiB() - before;
  state.counters["peak_rss_MiB"] = peakMiB();
}

}  // namespace

// Benchmarks run in registration order, so this one takes its memory figures before any of the
// others has opened a source.
BENCHMARK(BM_MillionRowViewMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSourceRefresh)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteListRowIds)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSourceOpen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordCountAndMoves)->Arg(10000)->Arg(1000000);

int main(int argc, char** argv) {
  // The Qt application object exists before any data source is made and lasts for the whole run.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
