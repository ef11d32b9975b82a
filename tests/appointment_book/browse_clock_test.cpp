// The main window's clock: present time and date, once a second.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QTest>

#include "appointment_book/edit_fixture.h"
#include "appointment_book/frmSelvane.h"
#include "platform/engine/clock.h"
#include "support/main_window.h"
#include "support/program.h"

using namespace selvane;
using namespace selvane::test;

// The default locale, set before the program starts and put back once it
// has ended: the program reads it while it runs, never to be changed then.
class DefaultLocale {
 public:
  // saved_ is initialised before the constructor body runs, so it captures the default locale in
  // force before this object replaces it.
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() { QLocale::setDefault(saved_); }
  DefaultLocale(const DefaultLocale&) = delete;
  DefaultLocale& operator=(const DefaultLocale&) = delete;

 private:
  QLocale saved_;
};

class MainClock : public ::testing::Test {
 protected:
  // Clock::reset undoes the setFixed calls each test makes.
  void TearDown() override { Clock::reset(); }
  // locale is declared before program. It is therefore set before the program starts and, since
  // members are destroyed in reverse order, put back only after the program has ended.
  DefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
  Program program;
};

TEST_F(MainClock, ShowsTwelveHourTimeAndLongDateAtEachTick) {
  struct Case {
    QDateTime at;
    const char* time;
    const char* date;
  };
  // 0:10 shows as "12:10:00 am" and noon as "12:00:00 pm". The hour has no leading zero, while
  // minutes, seconds and the day of the month do.
  const Case cases[] = {
      {QDateTime(QDate(1997, 1, 5), QTime(15, 5, 9)), "3:05:09 pm", "Sunday, January 05, 1997"},
      {QDateTime(QDate(1997, 1, 6), QTime(0, 10, 0)), "12:10:00 am", "Monday, January 06, 1997"},
      {QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0)), "12:00:00 pm", "Thursday, February 29, 2024"},
      {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), "11:59:59 pm", "Friday, December 31, 1999"},
      {QDateTime(QDate(2001, 9, 10), QTime(9, 0, 5)), "9:00:05 am", "Monday, September 10, 2001"},
  };
  // The time is fixed before start as well as in the loop, so the window starts from the first
  // case's time.
  Clock::setFixed(cases[0].at);
  frmSelvane& f = program.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Clock::setFixed(c.at);
    // waitForText waits until the label shows the expected text, so each case relies on the
    // window's own tick rather than calling the timer.
    EXPECT_EQ(waitForText([&] { return controls(f).picTime->text(); }, c.time), c.time);
    EXPECT_EQ(waitForText([&] { return controls(f).picDate->text(); }, c.date), c.date);
  }
}

TEST_F(MainClock, NamesDayAndMonthInTheUsersLanguageButKeepsTheTimeForm) {
  // The German locale replaces the US one the fixture set. DefaultLocale still restores the locale
  // saved before either was set.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Clock::setFixed(QDateTime(QDate(1997, 1, 5), QTime(15, 5, 9)));
  frmSelvane& f = program.start();
  // Timer1_Timer is called directly, so the labels are read without waiting for a tick.
  f.Timer1_Timer();
  // Day and month names follow German, while the field order, the comma and the 12-hour "pm" time
  // keep their fixed form.
  EXPECT_EQ(controls(f).picDate->text(), "Sonntag, Januar 05, 1997");
  EXPECT_EQ(controls(f).picTime->text(), "3:05:09 pm");
}
