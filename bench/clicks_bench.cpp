// The main window's short steps over a million appointments: the record
// count's tick, the browse buttons and delete current with the late-monitor
// row it removes, each beside what SQLite needs for the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QLocale>

#include "appointment_book/appointment_writes.h"
#include "million_fixture.h"
#include "platform/data_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/general_date.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

struct Sqlite {
  explicit Sqlite(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  }
  ~Sqlite() {
    for (sqlite3_stmt* st : {count, row, deleteCall, deleteOverdue}) sqlite3_finalize(st);
    sqlite3_close(db);
  }
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
  }
  long long countCalls() {
    if (!count) count = prepare("SELECT count(*) FROM calls");
    long long n = 0;
    if (sqlite3_step(count) == SQLITE_ROW) n = sqlite3_column_int64(count, 0);
    sqlite3_reset(count);
    return n;
  }
  // One whole row read by its id, as a move shows it.
  size_t readCall(long long id) {
    if (!row) row = prepare("SELECT * FROM calls WHERE rowid = ?");
    sqlite3_bind_int64(row, 1, id);
    size_t bytes = 0;
    if (sqlite3_step(row) == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(row); ++i) bytes += size_t(sqlite3_column_bytes(row, i));
    sqlite3_reset(row);
    return bytes;
  }
  // The appointment's row by its id, its late-monitor row by its link.
  void deleteAppointment(long long id, const QByteArray& key) {
    if (!deleteCall) deleteCall = prepare("DELETE FROM calls WHERE rowid = ?");
    if (!deleteOverdue) deleteOverdue = prepare("DELETE FROM Overdue WHERE AppointmentKey = ?");
    sqlite3_bind_int64(deleteCall, 1, id);
    sqlite3_step(deleteCall);
    sqlite3_reset(deleteCall);
    sqlite3_bind_text(deleteOverdue, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(deleteOverdue);
    sqlite3_reset(deleteOverdue);
  }
  long long lastCallId() {
    sqlite3_stmt* st = prepare("SELECT max(rowid) FROM calls");
    const long long last = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return last;
  }
  void exec(const QString& sql) { sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }
  sqlite3* db = nullptr;
  sqlite3_stmt* count = nullptr;
  sqlite3_stmt* row = nullptr;
  sqlite3_stmt* deleteCall = nullptr;
  sqlite3_stmt* deleteOverdue = nullptr;
};

struct MainSources {
  explicit MainSources(const QString& path) {
    calls.setDatabaseName(path);
    calls.Refresh();
    late.setDatabaseName(path);
    late.openForLater();
    findLateAppointments(late);  // the monitor has run
  }
  DataSource calls{QStringLiteral("Data1"), QStringLiteral("calls"), nullptr};
  DataSource late{QStringLiteral("dbLate"), QStringLiteral("Overdue"), nullptr};
};

// Timer3: the record count shown anew every half second.
void BM_CountTick(benchmark::State& state) {
  const QString path = bench::millionFile();
  MainSources m(path);
  Sqlite ref(path);
  int count = 0;
  bench::timeAgainst(
      state, [&] { count = m.calls.recordset().RecordCount(); }, [&] { benchmark::DoNotOptimize(ref.countCalls()); });
  state.counters["rows"] = count;
}
BENCHMARK(BM_CountTick)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The four browse buttons, one move each, the current row read as the
// bound fields show it.
void BM_Browse(benchmark::State& state) {
  const QString path = bench::millionFile();
  MainSources m(path);
  Sqlite ref(path);
  Recordset& rs = m.calls.recordset();
  const long long lastId = bench::kMillion;
  QString shown;
  bench::timeAgainst(
      state,
      [&] {
        rs.MoveLast();
        shown = rs.field(QStringLiteral("Invoice"));
        rs.MovePrevious();
        shown = rs.field(QStringLiteral("Invoice"));
        rs.MoveFirst();
        shown = rs.field(QStringLiteral("Invoice"));
        rs.MoveNext();
        shown = rs.field(QStringLiteral("Invoice"));
      },
      [&] {
        for (long long id : {lastId, lastId - 1, 1LL, 2LL}) benchmark::DoNotOptimize(ref.readCall(id));
      });
}
BENCHMARK(BM_Browse)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Delete current on the last appointment: its row, and its late-monitor row
// found by the link while the monitor's late query is in force. The two
// rows are put back between iterations, untimed.
void BM_DeleteCurrent(benchmark::State& state) {
  const QString path = bench::millionFile();
  MainSources m(path);
  Sqlite ref(path);
  Recordset& rs = m.calls.recordset();
  const QString restore =
      QStringLiteral(
          "INSERT INTO calls (Day, Time, Done, Time_Taken, AppointmentKey) VALUES ('Monday', '%1', 'No', '', 'bench');"
          "INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES ('%1', 'No', '', 'bench')")
          .arg(GeneralDate::format(bench::clockAmongThem()));
  double step = 0, reference = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    ref.exec(restore);
    const long long id = ref.lastCallId();
    const auto r0 = Clock::now();
    ref.deleteAppointment(id, "bench");
    const auto r1 = Clock::now();
    ref.exec(restore);
    m.calls.Refresh();
    rs.MoveLast();
    const auto s0 = Clock::now();
    const QString key = rs.field(QStringLiteral("AppointmentKey"));
    deleteOverdueRow(m.late, key);
    rs.Delete();
    rs.MovePrevious();
    const auto s1 = Clock::now();
    const double seconds = std::chrono::duration<double>(s1 - s0).count();
    step += seconds;
    reference += std::chrono::duration<double>(r1 - r0).count();
    state.SetIterationTime(seconds);
  }
  state.counters["ref_ms"] = reference / double(state.iterations()) * 1e3;
  state.counters["ratio"] = reference > 0 ? step / reference : 0;
}
BENCHMARK(BM_DeleteCurrent)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Clock::setFixed(bench::clockAmongThem());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
