// The late monitor's minute check over a million late-monitor rows, next to
// SQLite reading the same rows with its own built-in comparisons.
//
// Arguments of each benchmark: 0 sets the clock before every appointment
// (nothing late: every row must be read to know it), 1 a third of the way
// in (a third of the rows late).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <algorithm>

#include "appointment_book/appointment_writes.h"
#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "history_fixture.h"
#include "million_fixture.h"
#include "platform/data_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/connection.h"
#include "platform/engine/general_date.h"
#include "ratio_timing.h"

using namespace selvane;

namespace {

const QString kLateQuery = QStringLiteral("Select * From overdue Where when < Now () and done = 'no';");
const QString kLateList = QStringLiteral("Select * From Calls Where Time < Now () and done = 'No';");

QDateTime clockFor(const benchmark::State& state) {
  return state.range(0) == 0 ? bench::clockBeforeAll() : bench::clockAmongThem();
}

// A late list as a data source lists it, every late row's id: the late
// monitor's query on Overdue, and the late-check window's list, "Select *
// From Calls Where Time < Now () and done = 'No';", on calls.
void BM_LateListing(benchmark::State& state, const QString& query, const char* table, const char* timeField) {
  const QString path = bench::millionFile();
  Clock::setFixed(clockFor(state));
  auto c = engine::Connection::open(path);
  bench::LateRowsReference ref(path, table, timeField);
  size_t late = 0, expected = 0;
  bench::timeAgainst(
      state, [&] { late = c->openView(query).ids.size(); }, [&] { expected = ref.listLate(Clock::now()); });
  if (late != expected) state.SkipWithError("the reference lists other rows");
  state.counters["late"] = double(late);
  Clock::reset();
}
BENCHMARK_CAPTURE(BM_LateListing, LateQuery, kLateQuery, "Overdue", "when")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LateListing, LateList, kLateList, "calls", "Time")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The main window drawn as the screen would show it after a step: the
// events the step posted are handled, timers are not, so that a record
// count tick that happens to fall due is not counted as part of the step.
void paintAfterStep(QWidget& w) {
  QCoreApplication::sendPostedEvents();
  (void)w.grab();
}

// The click on "&Proceed" in the late-check window over a million
// appointments: its handler lists the late ones in the main window's grid,
// which is painted once with its first rows, as the screen shows it.
void BM_ProceedClick(benchmark::State& state) {
  const QString folder = bench::millionFolder();
  Clock::setFixed(clockFor(state));
  bench::pointProgramAt(folder);
  frmSelvane& main = Forms::show<frmSelvane>();
  bench::paint(main);
  frmckforLate& check = Forms::show<frmckforLate>();
  bench::LateRowsReference ref(QDir(folder).filePath(QStringLiteral("callinfo.mdb")), "calls", "Time");
  size_t expected = 0;
  bench::timeAgainst(
      state,
      [&] {
        check.cdmCheck->click();
        paintAfterStep(main);
      },
      [&] { expected = ref.listLate(Clock::now()); });
  if (size_t(main.Data1->recordset().RecordCount()) != expected) state.SkipWithError("the reference lists other rows");
  state.counters["late"] = double(expected);
  bench::closeEverything();
  Clock::reset();
}
BENCHMARK(BM_ProceedClick)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::minimumOf)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The minute check as the main window runs it: the late query set on the
// late monitor's data source, then whether it holds a row.
void BM_MinuteCheck(benchmark::State& state) {
  const QString path = bench::millionFile();
  Clock::setFixed(clockFor(state));
  DataSource late(QStringLiteral("dbLate"), QStringLiteral("Overdue"), nullptr);
  late.setDatabaseName(path);
  late.openForLater();
  bench::LateRowsReference ref(path, "Overdue", "when");
  bool found = false;
  bench::timeAgainst(
      state, [&] { found = findLateAppointments(late); },
      [&] { benchmark::DoNotOptimize(ref.listLate(Clock::now())); });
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

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
