// Appointments entered under one locale are still late after the program
// is started again under another: the late monitor warns and the late check
// lists them, although their times are texts written in the first locale.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>

#include "add_driver.h"
#include "appointment_book/frmckforLate.h"
#include "platform/data_source.h"
#include "platform/application.h"
#include "platform/engine/clock.h"
#include "support/main_window.h"
#include "support/seams.h"

using namespace selvane;
using namespace selvane::test;

namespace {

const QDateTime kEntered(QDate(2026, 12, 17), QTime(9, 0, 0));

struct Restart {
  const char* enteredUnder;
  const char* written;  // the time text the program wrote
  const char* startedUnder;
};

class LocaleChange : public AddDriver, public ::testing::WithParamInterface<Restart> {
 protected:
  ~LocaleChange() override { QLocale::setDefault(QLocale::c()); }

  void addAppointment(const QString& customer) {
    click("cmdNew");
    enter("txtSTime");  // the empty box entered: the present time, as text
    type("DBCCustomerName", customer);
    type("cbDone", "No");
    click("cmdNew");
  }
};

}  // namespace

TEST_P(LocaleChange, AppointmentsEnteredBeforeAreLateAfterARestart) {
  const Restart& r = GetParam();
  FixedTimeAndBeeps seams(kEntered);
  QLocale::setDefault(QLocale(QString::fromLatin1(r.enteredUnder)));
  start();
  addAppointment("Ash Co");
  addAppointment("Birch Co");
  const QStringList written{r.written, r.written};
  ASSERT_EQ(program.db().column("SELECT Time FROM calls"), written);
  ASSERT_EQ(program.db().column("SELECT \"when\" FROM Overdue"), written);
  click("cmdExit");
  ASSERT_TRUE(SelvaneApplication::ended());

  // A day later the program starts again, under another locale.
  SelvaneApplication::resetEnded();
  QLocale::setDefault(QLocale(QString::fromLatin1(r.startedUnder)));
  Clock::setFixed(kEntered.addDays(1));
  start();

  QPushButton* monitor = controls(main()).cmdMoniter;
  QTest::mouseClick(monitor, Qt::LeftButton);
  ASSERT_EQ(monitor->text(), "on");
  tickLateMonitor(main());
  EXPECT_EQ(monitor->text(), "reset") << "the monitor warns";
  EXPECT_EQ(seams.beeps, 1);

  trigger("mnuCheckForOverDue");
  auto* proceed = findControl<QPushButton>("frmckforLate", "cdmCheck");
  ASSERT_NE(proceed, nullptr);
  QTest::mouseClick(proceed, Qt::LeftButton);
  settle();
  EXPECT_EQ(sortedFieldOfView(*main().Data1, "Customer Name"), QStringList({"Ash Co", "Birch Co"}));
}

INSTANTIATE_TEST_SUITE_P(All, LocaleChange,
                         ::testing::Values(Restart{"C", "17 Dec 2026 09:00:00", "en_US"},
                                           Restart{"C", "17 Dec 2026 09:00:00", "de_DE"},
                                           Restart{"en_US", "12/17/2026 9:00:00 AM", "de_DE"},
                                           Restart{"en_US", "12/17/2026 9:00:00 AM", "C"},
                                           Restart{"de_DE", "17.12.2026 09:00:00", "en_US"},
                                           Restart{"de_DE", "17.12.2026 09:00:00", "C"}),
                         [](const ::testing::TestParamInfo<Restart>& info) {
                           return std::string(info.param.enteredUnder) + "Then" + info.param.startedUnder;
                         });
