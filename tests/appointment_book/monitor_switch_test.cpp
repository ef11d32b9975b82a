// The monitor's three-way button: what a click does is decided by the
// caption it reads, and switching on starts a fresh minute.
#include <gtest/gtest.h>

#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "platform/beep.h"
#include "platform/engine/clock.h"
#include "platform/engine/general_date.h"
#include "support/main_window.h"
#include "support/program.h"
#include "support/seams.h"

namespace selvane {
namespace {

using test::controls;
using test::FixedTimeAndBeeps;
using test::quoted;
using test::tickLateMonitor;

// The fixed moment the clock reports in the tick tests; the seeded late row is dated 600 seconds
// (ten minutes) before it, so a check at kNow finds it late.
const QDateTime kNow(QDate(2024, 11, 20), QTime(16, 45, 0));

// One row of the click table: the caption and timer state set before the click, and the caption,
// lamp colour and timer state the click must leave.
struct ClickCase {
  const char* name;
  const char* captionBefore;
  bool timerBefore;
  const char* captionAfter;
  int lampAfter;
  bool timerAfter;
};

// Each parameter gets its own Program, so no caption or timer state carries over from one case to
// the next.
class MonitorClick : public ::testing::TestWithParam<ClickCase> {
 protected:
  test::Program p;
};

TEST_P(MonitorClick, CaptionAtTheClickDecidesTheNewLook) {
  const ClickCase& c = GetParam();
  frmSelvane& f = p.start();
  controls(f).cmdMoniter->setText(c.captionBefore);
  // The title and BackColor are set to values no click produces, so the checks below prove the
  // click itself rewrote them.
  controls(f).frameMoniter->setTitle("WARNING!");
  controls(f).txtMoniter->setProperty("BackColor", 0x123456);
  if (c.timerBefore) controls(f).Timer2->start();
  else controls(f).Timer2->stop();

  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);

  EXPECT_EQ(controls(f).cmdMoniter->text(), c.captionAfter);
  EXPECT_EQ(controls(f).txtMoniter->property("BackColor").toInt(), c.lampAfter);
  EXPECT_EQ(controls(f).frameMoniter->title(), "Late Moniter");
  EXPECT_EQ(controls(f).Timer2->isActive(), c.timerAfter);
}

// Only the exact lowercase "on" stops the timer and gives the black lamp, and only "off" starts a
// stopped timer. Every other caption, including "On", "OFF", "reset" and the empty one, gets the
// On look and leaves the timer as it found it. The last argument names each instance after its
// name field.
INSTANTIATE_TEST_SUITE_P(Captions, MonitorClick,
                         ::testing::Values(ClickCase{"OnSwitchesOff", "on", true, "off", 0x000000, false},
                                           ClickCase{"OffSwitchesOn", "off", false, "on", 0x00FF00, true},
                                           ClickCase{"OffWithTimerStillRunning", "off", true, "on", 0x00FF00, true},
                                           ClickCase{"ResetKeepsRunningTimer", "reset", true, "on", 0x00FF00, true},
                                           ClickCase{"ResetKeepsStoppedTimer", "reset", false, "on", 0x00FF00, false},
                                           ClickCase{"OtherCaseOfOnIsAnyText", "On", true, "on", 0x00FF00, true},
                                           ClickCase{"OtherCaseOfOffIsAnyText", "OFF", false, "on", 0x00FF00, false},
                                           ClickCase{"EmptyCaption", "", false, "on", 0x00FF00, false}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// A started program shows "off" with Timer2 stopped, so the click is what starts it, with a 60000
// ms interval.
TEST(MonitorSwitch, SwitchingOnGivesTheFirstCheckAFullMinuteAfterTheClick) {
  test::Program p;
  frmSelvane& f = p.start();
  ASSERT_EQ(controls(f).cmdMoniter->text(), "off");
  ASSERT_FALSE(controls(f).Timer2->isActive());

  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);

  // Stopped before and running after: started by the click, so its first
  // tick is one whole interval after it.
  EXPECT_TRUE(controls(f).Timer2->isActive());
  EXPECT_EQ(controls(f).Timer2->interval(), 60000);
}

// The three clicks go off to on, on to off, then off to on. The last checks show a timer that was
// stopped and started anew, not one left running.
TEST(MonitorSwitch, OffThenOnAgainRestartsTheMinute) {
  test::Program p;
  frmSelvane& f = p.start();
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  EXPECT_EQ(controls(f).cmdMoniter->text(), "off");
  EXPECT_FALSE(controls(f).Timer2->isActive());

  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  EXPECT_EQ(controls(f).cmdMoniter->text(), "on");
  // Stopped before and running after: started anew by the click.
  EXPECT_TRUE(controls(f).Timer2->isActive());
  EXPECT_EQ(controls(f).Timer2->interval(), 60000);
}

class MonitorTickWhileOff : public ::testing::Test {
 protected:
  // Declared before p, so it is built first and the Program starts under the fixed clock. It also
  // counts the beeps.
  FixedTimeAndBeeps seams{kNow};
  void seedLateRow() {
    // Writes straight into Overdue, bypassing the window, with Done 'No' and a time ten minutes
    // before kNow.
    p.db().exec(
        QStringLiteral("INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES ('%1', 'No', '', 'k')")
            .arg(GeneralDate::format(kNow.addSecs(-600))));
  }
  test::Program p;
};

// A tick that comes while the button reads "off" (the timer still running
// before the main window's first activation) stops the timer and still checks.
TEST_F(MonitorTickWhileOff, StopsTheTimerAndStillWarns) {
  seedLateRow();
  frmSelvane& f = p.start();
  ASSERT_EQ(controls(f).cmdMoniter->text(), "off");
  // Forces the timer on while the caption still reads "off", the state a tick can meet before the
  // window's first activation.
  controls(f).Timer2->start();

  tickLateMonitor(f);

  // One late row gives the warning look: the timer stopped, the caption "reset", the lamp
  // 0x0000FF, the title "WARNING!", and exactly one beep.
  EXPECT_FALSE(controls(f).Timer2->isActive());
  EXPECT_EQ(controls(f).cmdMoniter->text(), "reset");
  EXPECT_EQ(controls(f).txtMoniter->property("BackColor").toInt(), 0x0000FF);
  EXPECT_EQ(controls(f).frameMoniter->title(), "WARNING!");
  EXPECT_EQ(seams.beeps, 1);

  // "reset" shows the On look without bringing the timer back.
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  EXPECT_EQ(controls(f).cmdMoniter->text(), "on");
  EXPECT_EQ(controls(f).txtMoniter->property("BackColor").toInt(), 0x00FF00);
  EXPECT_EQ(controls(f).frameMoniter->title(), "Late Moniter");
  EXPECT_FALSE(controls(f).Timer2->isActive());
}

// Nothing is seeded, so Overdue is empty: the tick stops the timer but leaves the caption, the
// black lamp and the title as they were, with no beep.
TEST_F(MonitorTickWhileOff, WithoutLateRowsOnlyStopsTheTimer) {
  frmSelvane& f = p.start();
  controls(f).Timer2->start();

  tickLateMonitor(f);

  EXPECT_FALSE(controls(f).Timer2->isActive());
  EXPECT_EQ(controls(f).cmdMoniter->text(), "off");
  EXPECT_EQ(controls(f).txtMoniter->property("BackColor").toInt(), 0x000000);
  EXPECT_EQ(controls(f).frameMoniter->title(), "Late Moniter");
  EXPECT_EQ(seams.beeps, 0);
}

}  // namespace
}  // namespace selvane
