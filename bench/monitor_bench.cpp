// The late monitor's minute check over a million late-monitor rows, next to
// SQLite reading the same rows with its own built-in comparisons.
//
// Arguments of each benchmark: 0 sets the clock before every appointment
// (nothing late: every row must be read to know it), 1 a third of the way
// in (a third of the rows late).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QLocale>

#include "appointment_book/appointment_writes.h"
#include "million_fixture.h"
#include "platform/data_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/connection.h"
#include "platform/engine/general_date.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

const QString kLateQuery = QStringLiteral("Select * From overdue Where when < Now () and done = 'no';");

QDateTime clockFor(const benchmark::State& state) {
  return state.range(0) == 0 ? bench::clockBeforeAll() : bench::clockAmongThem();
}

// SQLite's own reading of the table: the same two tests with its built-in
// text comparisons (the program's time text does not sort as a time, so
// its answer differs; only its cost matters here).
struct SqliteReference {
  explicit SqliteReference(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, "SELECT rowid FROM Overdue WHERE Done = 'no' AND \"when\" < ?", -1, &scan, nullptr);
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Overdue", -1, &count, nullptr);
  }
  ~SqliteReference() {
    sqlite3_finalize(scan);
    sqlite3_finalize(count);
    sqlite3_close(db);
  }
  size_t listLate(const QByteArray& now) {
    sqlite3_bind_text(scan, 1, now.constData(), int(now.size()), SQLITE_TRANSIENT);
    std::vector<long long> ids;
    while (sqlite3_step(scan) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(scan, 0));
    sqlite3_reset(scan);
    return ids.size();
  }
  long long countAll() {
    long long n = 0;
    if (sqlite3_step(count) == SQLITE_ROW) n = sqlite3_column_int64(count, 0);
    sqlite3_reset(count);
    return n;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* scan = nullptr;
  sqlite3_stmt* count = nullptr;
};

// The late query as the data source runs it: every late row's id listed.
void BM_LateQueryListing(benchmark::State& state) {
  const QString path = bench::millionFile();
  Clock::setFixed(clockFor(state));
  auto c = engine::Connection::open(path);
  SqliteReference ref(path);
  const QByteArray now = GeneralDate::format(Clock::now()).toUtf8();
  size_t late = 0;
  bench::timeAgainst(
      state, [&] { late = c->openView(kLateQuery).ids.size(); }, [&] { benchmark::DoNotOptimize(ref.listLate(now)); });
  state.counters["late"] = double(late);
  Clock::reset();
}
BENCHMARK(BM_LateQueryListing)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The minute check as the main window runs it: the late query set on the
// late monitor's data source, then whether it holds a row.
void BM_MinuteCheck(benchmark::State& state) {
  const QString path = bench::millionFile();
  Clock::setFixed(clockFor(state));
  DataSource late(QStringLiteral("dbLate"), QStringLiteral("Overdue"), nullptr);
  late.setDatabaseName(path);
  late.openForLater();
  SqliteReference ref(path);
  const QByteArray now = GeneralDate::format(Clock::now()).toUtf8();
  bool found = false;
  bench::timeAgainst(
      state, [&] { found = findLateAppointments(late); }, [&] { benchmark::DoNotOptimize(ref.listLate(now)); });
  state.counters["late"] = found;
  Clock::reset();
}
BENCHMARK(BM_MinuteCheck)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// An add after the monitor has run: the late-monitor row inserted through
// the data source that holds the late query (and removed again, untimed).
void BM_AddAfterMinuteCheck(benchmark::State& state) {
  const QString path = bench::millionFile();
  Clock::setFixed(clockFor(state));
  DataSource late(QStringLiteral("dbLate"), QStringLiteral("Overdue"), nullptr);
  late.setDatabaseName(path);
  late.openForLater();
  findLateAppointments(late);
  SqliteReference ref(path);
  Appointment a;
  a[AppointmentField::Time] = GeneralDate::format(Clock::now().addSecs(-60));
  a[AppointmentField::Done] = QStringLiteral("No");
  for (auto _ : state) {
    state.PauseTiming();
    late.Execute(QStringLiteral("DELETE FROM Overdue WHERE AppointmentKey = 'bench'"));
    state.ResumeTiming();
    insertOverdueRow(late, a, QStringLiteral("bench"));
  }
  late.Execute(QStringLiteral("DELETE FROM Overdue WHERE AppointmentKey = 'bench'"));
  Clock::reset();
}
BENCHMARK(BM_AddAfterMinuteCheck)->Arg(1)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
