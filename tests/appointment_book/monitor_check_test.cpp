// The minute check of the late monitor: which late-monitor rows raise the
// warning, how the warning lasts, and what the check does not look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "platform/beep.h"
#include "platform/engine/clock.h"
#include "platform/engine/general_date.h"
#include "platform/file_jobs.h"
#include "platform/program_folder.h"
#include "platform/window_registry.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/outside_lock.h"
#include "support/program.h"
#include "support/seams.h"
#include "support/ui.h"

namespace selvane {
namespace {

using test::controls;
using test::FixedTimeAndBeeps;
using test::quoted;
using test::tickLateMonitor;

// The moment the clock reports; each seeded row is placed a whole number of minutes from it.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 30, 0));

class MonitorCheck : public ::testing::Test {
 protected:
  // Built before p and torn down after it; beeps counts only this test's beeps.
  FixedTimeAndBeeps seams{kNow};

  // A late-monitor row, its time `minutes` from now (negative: passed).
  void seedOverdue(int minutes, const QString& done, const QString& key = "k") {
    // TimeTaken is set 3600 seconds before "when"; key defaults to "k" because the check reads
    // only the late-monitor table.
    p.db().exec(
        QStringLiteral("INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES (%1, %2, %3, %4)")
            .arg(quoted(GeneralDate::format(kNow.addSecs(minutes * 60))), quoted(done),
                 quoted(GeneralDate::format(kNow.addSecs(minutes * 60 - 3600))), quoted(key)));
  }
  // An appointment with no key and no Overdue row, so it can be late for the appointments table
  // but never for the monitor.
  void seedCall(int minutes, const QString& done, const QString& invoice) {
    p.db().exec(QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Done, Invoice, Time_Taken) "
                               "VALUES ('Monday', %1, 'Ann', 'Bob', %2, %3, '')")
                    .arg(quoted(GeneralDate::format(kNow.addSecs(minutes * 60))), quoted(done), quoted(invoice)));
  }

  // One click switches the monitor on; a tick before that click would not be a test of the check.
  frmSelvane& startSwitchedOn() {
    frmSelvane& f = p.start();
    QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
    EXPECT_EQ(controls(f).cmdMoniter->text(), "on");
    return f;
  }

  // The colour the user sees in the middle of the lamp.
  static QColor lampShows(frmSelvane& f) {
    // The widget is painted and its centre pixel read, so the colour checked is the one drawn, not
    // only the stored property.
    const QImage image = controls(f).txtMoniter->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  }

  // The warning must show in all four places: the button text, the stored colour, the painted lamp
  // and the frame title.
  void expectWarning(frmSelvane& f) {
    EXPECT_EQ(controls(f).cmdMoniter->text(), "reset");
    EXPECT_EQ(controls(f).txtMoniter->property("BackColor").toInt(), 0x0000FF);
    EXPECT_EQ(lampShows(f), QColor(Qt::red));
    EXPECT_EQ(controls(f).frameMoniter->title(), "WARNING!");
  }
  void expectOn(frmSelvane& f) {
    EXPECT_EQ(controls(f).cmdMoniter->text(), "on");
    EXPECT_EQ(controls(f).txtMoniter->property("BackColor").toInt(), 0x00FF00);
    EXPECT_EQ(lampShows(f), QColor(Qt::green));
    EXPECT_EQ(controls(f).frameMoniter->title(), "Late Moniter");
  }

  test::Program p;
};

struct RowCase {
  const char* name;
  int minutes;
  const char* done;
  bool late;
};

class MonitorRowCases : public MonitorCheck, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MonitorRowCases, WarnsOnlyForPassedRowsNotDone) {
  // One seeded row and one tick: a late row gives the warning and exactly one beep, and any other
  // row leaves the monitor "on" and silent.
  const RowCase& c = GetParam();
  seedOverdue(c.minutes, c.done);
  frmSelvane& f = startSwitchedOn();

  tickLateMonitor(f);

  if (c.late) {
    expectWarning(f);
    EXPECT_EQ(seams.beeps, 1);
  } else {
    expectOn(f);
    EXPECT_EQ(seams.beeps, 0);
  }
}

// Any case of "no" counts, even on a row a day old; "Yes", "Done" and the empty text do not, nor
// do rows five minutes or a day ahead.
INSTANTIATE_TEST_SUITE_P(
    Rows, MonitorRowCases,
    ::testing::Values(RowCase{"PassedNo", -5, "No", true}, RowCase{"PassedLowerNo", -5, "no", true},
                      RowCase{"PassedUpperNo", -5, "NO", true}, RowCase{"PassedMixedNo", -1440, "nO", true},
                      RowCase{"PassedYes", -5, "Yes", false}, RowCase{"PassedEmptyDone", -5, "", false},
                      RowCase{"PassedDone", -5, "Done", false}, RowCase{"FutureNo", 5, "No", false},
                      RowCase{"NextDayNo", 1440, "no", false}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// The warning does not stop the timer: every tick that still finds a late row beeps again, three
// ticks for three beeps.
TEST_F(MonitorCheck, EveryTickWithLateRowsWarnsAndBeepsAgain) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();

  tickLateMonitor(f);
  tickLateMonitor(f);
  tickLateMonitor(f);

  expectWarning(f);
  EXPECT_EQ(seams.beeps, 3);
  EXPECT_TRUE(controls(f).Timer2->isActive());
}

// Marking the row done in the file does not clear the warning: later ticks stay silent but keep
// "reset" until the button is clicked, and after that the next tick stays "on".
TEST_F(MonitorCheck, WarningStaysAfterTheLateRowsAreFixedUntilReset) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();
  tickLateMonitor(f);
  expectWarning(f);

  p.db().exec("UPDATE Overdue SET Done = 'Yes'");
  tickLateMonitor(f);
  tickLateMonitor(f);
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);

  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  expectOn(f);
  tickLateMonitor(f);
  expectOn(f);
  EXPECT_EQ(seams.beeps, 1);
}

// A reset while the row is still late only clears the display; the timer keeps running, and the
// next tick warns and beeps a second time.
TEST_F(MonitorCheck, ResetWhileLateRowsRemainWarnsAgainAtTheNextTick) {
  seedOverdue(-10, "no");
  frmSelvane& f = startSwitchedOn();
  tickLateMonitor(f);
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  expectOn(f);
  EXPECT_TRUE(controls(f).Timer2->isActive());

  tickLateMonitor(f);
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 2);
}

TEST_F(MonitorCheck, ARowBecomesLateWhenItsTimePasses) {
  seedOverdue(3, "No");
  frmSelvane& f = startSwitchedOn();
  tickLateMonitor(f);
  expectOn(f);

  // The clock moves four minutes ahead, past the row set three minutes ahead, so the same row
  // turns late without any write.
  Clock::setFixed(kNow.addSecs(4 * 60));
  tickLateMonitor(f);
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
}

// The check reads the late-monitor table alone: the appointments view, its
// filter and its contents play no part.
TEST_F(MonitorCheck, LateMonitorRowWarnsWhateverTheMainGridHolds) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();
  // The appointments table is empty, yet the late-monitor row alone raises the warning.
  ASSERT_EQ(p.db().count("calls"), 0);
  tickLateMonitor(f);
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
}

TEST_F(MonitorCheck, LateAppointmentWithoutLateMonitorRowGivesNoWarning) {
  seedCall(-10, "No", "7");
  frmSelvane& f = startSwitchedOn();
  tickLateMonitor(f);
  expectOn(f);
  EXPECT_EQ(seams.beeps, 0);
}

TEST_F(MonitorCheck, FilteredOrEmptyMainViewChangesNothing) {
  seedOverdue(-10, "No");
  seedCall(60, "Yes", "1");
  frmSelvane& f = startSwitchedOn();
  // The main view is filtered down to no rows; the tick must leave both its query and its empty
  // result as they were.
  f.Data1->setRecordSource("Select * From calls Where Invoice = ?", {"no such invoice"});
  f.Data1->Refresh();
  ASSERT_EQ(f.Data1->recordset().RecordCount(), 0);

  tickLateMonitor(f);

  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
  EXPECT_EQ(f.Data1->RecordSource(), "Select * From calls Where Invoice = ?");
  EXPECT_EQ(f.Data1->recordset().RecordCount(), 0);
}

TEST_F(MonitorCheck, LateQueryStaysOnTheLateMonitorSourceBetweenTicks) {
  frmSelvane& f = startSwitchedOn();
  tickLateMonitor(f);
  // Even with nothing late, a tick leaves the late-check source on this exact late-monitor query.
  EXPECT_EQ(Forms::get<frmckforLate>().dbLate->RecordSource(),
            "Select * From overdue Where when < Now () and done = 'no';");
}

// The check reads every late-monitor row, so the tick hands it off and the
// window goes on: the warning follows through the event loop, and anything
// the user does after the tick comes after the tick's warning.
TEST_F(MonitorCheck, TheWarningFollowsTheTickThroughTheEventLoop) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();

  // Timer2_Timer is called directly so that the state just after the tick can be seen: still "on",
  // no beep, and no rows listed on dbLate.
  f.Timer2_Timer();
  EXPECT_EQ(controls(f).cmdMoniter->text(), "on") << "the tick returns before the answer";
  EXPECT_EQ(seams.beeps, 0);
  EXPECT_EQ(Forms::get<frmckforLate>().dbLate->recordset().listedCount(), 0)
      << "the late rows are not listed where the window waits for them";

  // Only the event loop delivers the answer; waitUntil keeps it running until the button turns to
  // "reset".
  EXPECT_TRUE(selvane::test::waitUntil([&] { return controls(f).cmdMoniter->text() == "reset"; }));
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
}

TEST_F(MonitorCheck, AClickOnTheMonitorRightAfterATickComesAfterItsWarning) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();

  f.Timer2_Timer();
  // The click lands after the tick's pending answer, so that warning shows first and the click
  // resets it: one beep, and settling brings nothing more.
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);  // "reset"

  expectOn(f);
  EXPECT_EQ(seams.beeps, 1);
  test::settle();
  expectOn(f);
  EXPECT_EQ(seams.beeps, 1);
}

TEST_F(MonitorCheck, TheLateCheckWindowGoingRightAfterATickKeepsItsWarning) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();

  f.Timer2_Timer();
  // Unloading the window right after the tick must not drop the warning the tick already started.
  ASSERT_TRUE(Forms::get<frmckforLate>().unload());
  test::settle();

  EXPECT_TRUE(QTest::qWaitFor([&] { return controls(f).cmdMoniter->text() == "reset"; }));
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
}

// The check answers of the file and the clock as they stood at the tick.
TEST_F(MonitorCheck, AnAddRightAfterATickIsSavedAndCheckedAtTheNextTick) {
  frmSelvane& f = startSwitchedOn();
  test::MessageBoxAnswerer boxes;

  // The tick answers for the file as it stood, with no rows, so the appointment saved right after
  // it raises no warning until the next tick.
  f.Timer2_Timer();
  QTest::mouseClick(controls(f).cmdNew, Qt::LeftButton);
  QTest::keyClicks(controls(f).DBCCustomerName->lineEdit(), "Acme");
  QTest::keyClicks(controls(f).txtSTime, GeneralDate::format(kNow.addSecs(-60)));
  QTest::keyClicks(controls(f).cbDone->lineEdit(), "No");
  QTest::mouseClick(controls(f).cmdNew, Qt::LeftButton);
  test::settle();

  EXPECT_EQ(p.db().count("Overdue"), 1);
  // No message box may appear during the save; any texts that do are printed with the failure.
  EXPECT_EQ(boxes.count(), 0) << boxes.texts.join(" / ").toStdString();
  expectOn(f);
  tickLateMonitor(f);
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
}

// Another program holding the file at the tick: the check waits for it
// where the user can be asked, as every other step does.
TEST_F(MonitorCheck, AFileHeldByAnotherProgramAtATickIsWaitedForAndAskedAbout) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();
  // Another holder locks the database file; the box answers "Retry" and releases the lock just
  // before answering, so one question naming the file is asked and then the warning follows.
  test::OutsideLock lock(p.db().path());
  ASSERT_TRUE(lock.held());
  test::MessageBoxAnswerer boxes("Retry");
  boxes.beforeAnswering([&] { lock.release(); });

  tickLateMonitor(f);

  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(p.db().path()));
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
}

// The minute check answered while the user is asked about a file another
// program holds: its warning comes as soon as the question is over, not a
// minute later.
TEST_F(MonitorCheck, AWarningThatComesWhileTheRetryQuestionIsOpenShowsOnceItIsAnswered) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();
  QTest::mouseClick(controls(f).cmdNew, Qt::LeftButton);
  QTest::keyClicks(controls(f).DBCCustomerName->lineEdit(), "Acme");
  const std::shared_ptr<FileJobs> jobs = FileJobs::of(p.db().path());

  f.Timer2_Timer();
  // Waits until the check has its answer but has not yet delivered it, then locks the file before
  // "&Update" runs.
  jobs->waitForQuestions();  // answered, not yet delivered
  test::OutsideLock lock(p.db().path());
  ASSERT_TRUE(lock.held());
  test::MessageBoxAnswerer boxes("Retry");
  bool warnedBeforeRetry = true;
  boxes.beforeAnswering([&] {
    // Records whether the warning had already shown while the question was open; the test expects
    // it had not.
    warnedBeforeRetry = controls(f).cmdMoniter->text() == "reset";
    lock.release();
  });
  QTest::mouseClick(controls(f).cmdNew, Qt::LeftButton);  // "&Update" meets the lock

  ASSERT_EQ(boxes.count(), 1);
  EXPECT_FALSE(warnedBeforeRetry) << "no step of ours runs while the user is asked";
  EXPECT_TRUE(QTest::qWaitFor([&] { return controls(f).cmdMoniter->text() == "reset"; }));
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
  // After the retry the add is stored, and the warning arrives without waiting for another tick.
  EXPECT_EQ(p.db().count("calls"), 1);
}

// A tick that loads the late-check window anew points its data source at
// the late query in the same step: the window's own view is never listed.
TEST_F(MonitorCheck, ATickThatLoadsTheLateCheckWindowListsNothing) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();
  const std::shared_ptr<FileJobs> jobs = FileJobs::of(p.db().path());
  // The window is unloaded, and the test waits for every file job to end, so the listing count
  // taken next is a clean start.
  ASSERT_TRUE(Forms::get<frmckforLate>().unload());
  test::settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return jobs->open() == 0; }));
  const int listings = jobs->started(FileJobs::Kind::Listing);

  tickLateMonitor(f);
  test::settle();  // the moment a listing of the window's load would start

  // The tick that loads the window again starts no listing of its own and leaves no job open, yet
  // still warns.
  EXPECT_EQ(jobs->started(FileJobs::Kind::Listing), listings);
  EXPECT_EQ(jobs->open(), 0);
  expectWarning(f);
}

TEST_F(MonitorCheck, TickAfterTheLateCheckWindowClosedLoadsItHiddenAgain) {
  seedOverdue(-10, "No");
  frmSelvane& f = startSwitchedOn();
  controls(f).mnuCheckForOverDue->trigger();
  test::settle();
  QWidget* window = test::findWindow("frmckforLate");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  // The close box unloads the window, as the registry check below confirms.
  window->close();
  test::settle();
  ASSERT_FALSE(WindowRegistry::instance().isLoaded<frmckforLate>());

  tickLateMonitor(f);

  // The tick loads the window again, hidden from the user, with its data source on the program's
  // database file.
  ASSERT_TRUE(WindowRegistry::instance().isLoaded<frmckforLate>());
  frmckforLate& late = Forms::get<frmckforLate>();
  EXPECT_FALSE(late.isVisible());
  EXPECT_EQ(late.dbLate->DatabaseName(), ProgramFolder::databasePath());
  expectWarning(f);
  EXPECT_EQ(seams.beeps, 1);
}

}  // namespace
}  // namespace selvane
