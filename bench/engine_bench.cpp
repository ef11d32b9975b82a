// The engine's cost next to plain SQLite on the same rows: a `like` keyword
// search against SQLite's own GLOB, and listing a table's rows against a
// bare loop over its row ids.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/connection.h"
#include "platform/engine/general_date.h"
#include "platform/engine/schema.h"

namespace {

using selvane::engine::Connection;

// Row count of the large History and Overdue-free files that the search and row-read benchmarks
// share.
constexpr long kMillion = 1'000'000;

// Most calls expect SQLITE_OK; steps pass SQLITE_DONE, and any other result throws with SQLite's
// message for db.
void check(sqlite3* db, int rc, int expected = SQLITE_OK) {
  if (rc != expected) throw std::runtime_error(sqlite3_errmsg(db));
}

// A callinfo.mdb whose History holds rows generated rows, built once per
// process in a temporary folder.
QString historyFile(long rows) {
  static QTemporaryDir dir;
  static std::map<long, QString> files;
  auto it = files.find(rows);
  if (it != files.end()) return it->second;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("callinfo-%1.mdb").arg(rows));
  selvane::engine::createCallinfoFile(path);
  sqlite3* db = nullptr;
  check(db, sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
  check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
  sqlite3_stmt* st = nullptr;
  check(db, sqlite3_prepare_v2(db,
                               "INSERT INTO History (time, day, [Customer Name], Address, Phone, Employee, Comments, "
                               "Time_Taken, Invoice) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?)",
                               -1, &st, nullptr));
  static const char* const surnames[] = {"Jackson", "Miller", "Tamberson", "Brown",  "Wilson",  "Garcia",
                                         "Nguyen",  "Smith",  "Olsen",     "Müller", "Johnson", "Sørensen"};
  static const char* const days[] = {"Monday", "Tuesday", "Wensday", "Thursday", "Friday"};
  for (long i = 0; i < rows; ++i) {
    // For i = 13 the row is "2/14/2024 2:00:00 AM", Tuesday, "13 Miller", "14 Elm Street",
    // "555-0013", Sam, the fixed comment and invoice "14".
    const QByteArray time =
        QStringLiteral("%1/%2/2024 %3:00:00 AM").arg(i % 12 + 1).arg(i % 28 + 1).arg(i % 12 + 1).toUtf8();
    // Surnames cycle every 12 rows; Jackson, Tamberson, Wilson and Johnson end in "son", at i % 12
    // of 0, 2, 4 and 10, which gives 83334 + 83334 + 83333 + 83333 = 333334 of a million rows.
    const QByteArray name =
        QStringLiteral("%1 %2").arg(QString::number(i), QString::fromUtf8(surnames[i % 12])).toUtf8();
    const QByteArray address = QStringLiteral("%1 Elm Street").arg(i % 9000 + 1).toUtf8();
    const QByteArray phone = QStringLiteral("555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')).toUtf8();
    const QByteArray invoice = QByteArray::number(qlonglong(i + 1));
    sqlite3_bind_text(st, 1, time.constData(), int(time.size()), SQLITE_TRANSIENT);
    // String literals outlive the statement, so SQLITE_STATIC with length -1 lets SQLite read them
    // in place up to their terminator.
    sqlite3_bind_text(st, 2, days[i % 5], -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, address.constData(), int(address.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, phone.constData(), int(phone.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 6, "Sam", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 7, "replaced the filter; customer asked for a call back", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 8, invoice.constData(), int(invoice.size()), SQLITE_TRANSIENT);
    // An insert yields no row, so anything but SQLITE_DONE is an error.
    check(db, sqlite3_step(st), SQLITE_DONE);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  sqlite3_close(db);
  // The path is cached only after the commit and close have succeeded.
  files.emplace(rows, path);
  return path;
}

// Row ids of a plain SQLite query, the way the engine collects them.
std::vector<long long> rawRowIds(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  check(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr));
  std::vector<long long> ids;
  while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return ids;
}

struct RawDb {
  explicit RawDb(const QString& path) {
    // Read-only, so the reference queries cannot change the shared files.
    check(db, sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr));
  }
  ~RawDb() { sqlite3_close(db); }
  sqlite3* db = nullptr;
};

void BM_LikeKeywordSearch(benchmark::State& state) {
  auto c = Connection::open(historyFile(kMillion));
  size_t found = 0;
  for (auto _ : state) {
    // Only the number of matching ids is kept, and the rows counter reports the count from the
    // final iteration.
    found = c->openView("Select * From history Where [customer name] like ?", {"*son"}).ids.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["rows"] = double(found);
}
BENCHMARK(BM_LikeKeywordSearch)->Unit(benchmark::kMillisecond);

void BM_SqliteGlob(benchmark::State& state) {
  RawDb raw(historyFile(kMillion));
  size_t found = 0;
  for (auto _ : state) {
    // GLOB is case-sensitive and matches "*son" against the whole name, so it counts the four
    // surnames above.
    found = rawRowIds(raw.db, "SELECT rowid FROM History WHERE \"Customer Name\" GLOB '*son'").size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["rows"] = double(found);
}
BENCHMARK(BM_SqliteGlob)->Unit(benchmark::kMillisecond);

void BM_OpenViewHistory(benchmark::State& state) {
  auto c = Connection::open(historyFile(long(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(c->openView("History").ids.size());
  // Items processed is iterations times row count, so the report shows rows per second for each
  // size.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenViewHistory)->Arg(10'000)->Arg(100'000)->Arg(kMillion)->Unit(benchmark::kMillisecond);

void BM_RawRowIds(benchmark::State& state) {
  RawDb raw(historyFile(long(state.range(0))));
  // Keeping the buffer alive through DoNotOptimize stops the id loop from being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(rawRowIds(raw.db, "SELECT rowid FROM History").data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawRowIds)->Arg(10'000)->Arg(100'000)->Arg(kMillion)->Unit(benchmark::kMillisecond);

// An Overdue table of rows appointments, a tenth of them late and undone.
QString overdueFile(long rows) {
  // historyFile(0) supplies the temporary folder; with rows = 10000 its "callinfo-0.mdb" becomes
  // "callinfo-overdue-10000.mdb" beside it.
  const QString path = historyFile(0).replace(QStringLiteral("-0.mdb"), QStringLiteral("-overdue-%1.mdb").arg(rows));
  // An existing file is reused, so each size is built once per process.
  if (QFile::exists(path)) return path;
  selvane::engine::createCallinfoFile(path);
  auto c = Connection::open(path);
  // The raw handle wraps every insertRow in one transaction.
  check(c->handle(), sqlite3_exec(c->handle(), "BEGIN", nullptr, nullptr, nullptr));
  const QDateTime now = QDateTime::currentDateTime();
  for (long i = 0; i < rows; ++i) {
    // Rows with i % 10 == 0 lie 1 to 50 hours before the build time and the rest 1 to 50 hours
    // after, so a query run within an hour sees the same split; i = 10 is 11 hours back and i = 11
    // is 12 hours ahead.
    const QDateTime when = now.addSecs(i % 10 == 0 ? -3600 * (i % 50 + 1) : 3600 * (i % 50 + 1));
    c->insertRow("Overdue", {"when", "Done", "TimeTaken"},
                 {selvane::GeneralDate::format(when), i % 20 == 0 ? "Yes" : "No", QString()});
  }
  check(c->handle(), sqlite3_exec(c->handle(), "COMMIT", nullptr, nullptr, nullptr));
  return path;
}

void BM_LateQuery(benchmark::State& state) {
  auto c = Connection::open(overdueFile(long(state.range(0))));
  size_t late = 0;
  for (auto _ : state) {
    late = c->openView("Select * From overdue Where when < Now () and done = 'no';").ids.size();
    benchmark::DoNotOptimize(late);
  }
  state.counters["late"] = double(late);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LateQuery)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ReadRow(benchmark::State& state) {
  auto c = Connection::open(historyFile(kMillion));
  // The ids are collected once, outside the timing.
  const selvane::engine::RowIds ids = c->openView("History").ids;
  size_t i = 0;
  for (auto _ : state) {
    // The index walks the ids by the stride in range(0): stride 1 reads neighbouring rows, and
    // stride 7919 at i = 3 reads ids[23757], wrapping modulo the id count.
    benchmark::DoNotOptimize(c->readRow("History", ids[(i * size_t(state.range(0))) % ids.size()]));
    ++i;
  }
}
BENCHMARK(BM_ReadRow)->Arg(1)->Arg(7919);

}  // namespace

// The library's own main runs every registered benchmark, and no Qt application object is created
// here.
BENCHMARK_MAIN();
