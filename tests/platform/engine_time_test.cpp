// "<field> < Now ()": texts compared with the program clock as points in time.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/engine/clock.h"
#include "platform/engine/connection.h"
#include "platform/engine/general_date.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;

namespace {

// Table names, field names and "no" compare without regard to case: the two queries differ in
// both, yet every test expects the same labels from each.
const QString kLateOverdue = "Select * From overdue Where when < Now () and done = 'no';";
const QString kLateCalls = "Select * From Calls Where Time < Now () and done = 'No';";

class LateQueryTest : public ::testing::TestWithParam<const char*> {
 protected:
  LateQueryTest() {
    // The locale and the fixed clock are set before any row is written, so each
    // GeneralDate::format call in a test body uses the parameter's locale.
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    Clock::setFixed(now);
  }
  ~LateQueryTest() override {
    Clock::reset();
    QLocale::setDefault(QLocale::c());
  }

  // Adds one appointment to both tables; label goes into TimeTaken/Time_Taken.
  void add(const QString& label, const QString& when, const QString& done) {
    // Both tables get the same row, so the two queries of one test must name the same labels.
    c->insertRow("Overdue", {"when", "Done", "TimeTaken"}, {when, done, label});
    c->insertRow("calls", {"Time", "Done", "Time_Taken"}, {when, done, label});
  }
  QStringList late(const QString& source, const QString& labelField) {
    // The label is found by its column position in the view's table and then read by row id, so
    // rows come back whatever columns the view itself yields.
    const int column = c->columns(c->openView(source).table).indexOf(labelField);
    QStringList labels;
    for (long long id : c->openView(source).ids)
      labels << c->readRow(source.contains("overdue") ? "Overdue" : "calls", id)->value(column);
    // Sorting makes the comparison independent of the order the engine returns rows in.
    labels.sort();
    return labels;
  }

  // Members are built in declaration order: db must exist before c opens its path. The constructor
  // body reads now, which is already set by then.
  const QDateTime now{QDate(2024, 3, 5), QTime(14, 0, 0)};
  test::TempDatabase db;
  std::unique_ptr<Connection> c = Connection::open(db.path());
};

}  // namespace

// At 14:00 on 5 March 2024, the six labels starting a to f fall before now and are not done.
// "done" and "done-lower" are finished. "now" is not before itself. The two future rows come after
// it. The texts that hold no date are never late.
TEST_P(LateQueryTest, PassedUndoneAppointmentsAreLate) {
  add("a-hour-ago", GeneralDate::format(now.addSecs(-3600)), "No");
  add("b-second-ago", GeneralDate::format(now.addSecs(-1)), "no");
  // Done values in any case ("no", "NO", "nO") match the queries' 'no'.
  add("c-year-ago", GeneralDate::format(now.addYears(-1)), "NO");
  add("d-iso-passed", "2024-03-05T13:59:00", "No");
  add("e-us-passed", "3/4/2024 11:00:00 PM", "No");
  add("f-days-ago-typed", "2024-03-01", "nO");
  add("done", GeneralDate::format(now.addSecs(-3600)), "Yes");
  add("done-lower", GeneralDate::format(now.addSecs(-3600)), "yes");
  add("now", GeneralDate::format(now), "No");
  add("future", GeneralDate::format(now.addSecs(60)), "No");
  add("future-iso", "2024-03-06T00:00:00", "No");
  add("not-a-date", "soon", "No");
  add("empty", "", "No");
  add("hostile", "'; DROP TABLE calls;--", "No");
  const QStringList expected{"a-hour-ago",   "b-second-ago", "c-year-ago",
                             "d-iso-passed", "e-us-passed",  "f-days-ago-typed"};
  EXPECT_EQ(late(kLateOverdue, "TimeTaken"), expected);
  EXPECT_EQ(late(kLateCalls, "Time_Taken"), expected);
  // Texts that are no date stay as they were typed.
  EXPECT_EQ(db.column("SELECT \"when\" FROM Overdue WHERE TimeTaken = 'not-a-date'"), QStringList{"soon"});
}

// Now () is read each time a view opens, not when the connection opens. At 14:00 only noon is
// late, at 18:00:01 both rows are, and at 11:00 neither is.
TEST_P(LateQueryTest, NowIsTheProgramClockAtEachRun) {
  add("noon", GeneralDate::format(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0))), "No");
  add("evening", GeneralDate::format(QDateTime(QDate(2024, 3, 5), QTime(18, 0, 0))), "No");
  EXPECT_EQ(late(kLateOverdue, "TimeTaken"), QStringList{"noon"});
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(18, 0, 1)));
  EXPECT_EQ(late(kLateOverdue, "TimeTaken"), (QStringList{"evening", "noon"}));
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(11, 0, 0)));
  EXPECT_EQ(late(kLateOverdue, "TimeTaken"), QStringList{});
  // A text that is no date is never late, however late it gets.
  add("never", "next week", "No");
  // Even in 2099 the "next week" row stays out, while both dated rows are late.
  Clock::setFixed(QDateTime(QDate(2099, 1, 1), QTime(0, 0, 0)));
  EXPECT_EQ(late(kLateCalls, "Time_Taken"), (QStringList{"evening", "noon"}));
}

TEST_P(LateQueryTest, TimesCompareAsPointsNotAsTexts) {
  // As texts, "9/1/2023" sorts after "10/1/2024"; as points in time it is earlier.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  add("earlier", "9/1/2023 9:00:00 AM", "No");
  add("later", "10/1/2024 9:00:00 AM", "No");
  // On 1 January 2024, 1 September 2023 has passed and 1 October 2024 has not, so only "earlier"
  // is late.
  Clock::setFixed(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)));
  EXPECT_EQ(late(kLateOverdue, "TimeTaken"), QStringList{"earlier"});
}

// A record source may join its time test to others in any way: the rows it
// yields are the same whichever test the engine runs first.
TEST_P(LateQueryTest, TimeTestsJoinedWithOthers) {
  // Each case below is traced against these five rows. With or, bad-no enters through done = 'no'
  // and late-yes through the time. With "not when < Now ()", bad-no stays out: a text with no date
  // is neither before nor after now. "and" binds tighter than "or", so the fourth case is
  // future-yes and late-yes by done, plus late-no.
  add("late-no", GeneralDate::format(now.addSecs(-60)), "No");
  add("late-yes", GeneralDate::format(now.addSecs(-60)), "Yes");
  add("future-no", GeneralDate::format(now.addSecs(60)), "No");
  add("future-yes", GeneralDate::format(now.addSecs(60)), "Yes");
  add("bad-no", "no date", "No");
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"Select * From overdue Where done = 'no' and when < Now ()", {"late-no"}},
      {"Select * From overdue Where when < Now () and done = 'yes'", {"late-yes"}},
      {"Select * From overdue Where when < Now () or done = 'no'", {"bad-no", "future-no", "late-no", "late-yes"}},
      {"Select * From overdue Where done = 'yes' or when < Now () and done = 'no'",
       {"future-yes", "late-no", "late-yes"}},
      {"Select * From overdue Where (when < Now () or done = 'yes') and timetaken <> 'late-yes'",
       {"future-yes", "late-no"}},
      {"Select * From overdue Where not when < Now () and done = 'no'", {"future-no"}},
      {"Select * From overdue Where when < Now () and done = 'no' and timetaken like 'late*'", {"late-no"}},
      {"Select * From overdue Where Now () > when and done between 'n' and 'nz'", {"late-no"}},
  };
  // Streaming the source names the failing case.
  for (const auto& c : cases) EXPECT_EQ(late(c.source, "TimeTaken"), c.expected) << c.source;

  // Values go to their own '?' whatever runs first.
  const QString withValues = "Select * From overdue Where (when < Now () or timetaken = ?) and done = ?";
  QStringList labels;
  const int column = c->columns("Overdue").indexOf("TimeTaken");
  for (long long id : c->openView(withValues, {"future-yes", "yes"}).ids)
    labels << c->readRow("Overdue", id)->value(column);
  labels.sort();
  EXPECT_EQ(labels, (QStringList{"future-yes", "late-yes"}));
}

// The engine reads a column row after row; a text shaped like the row
// before it but holding no date (a minute of 69, a 32nd day, the 29th of
// February 2023) is never late, and each date is read for itself.
TEST_P(LateQueryTest, EachRowIsReadForItselfWhateverCameBefore) {
  // Formats at in the current locale and swaps the first occurrence of from for to. The check
  // fails the test if that locale's text does not contain from.
  const auto changed = [](const QDateTime& at, const QString& from, const QString& to) {
    QString text = GeneralDate::format(at);
    const qsizetype i = text.indexOf(from);
    EXPECT_GE(i, 0) << text.toStdString();
    return text.replace(i, from.size(), to);
  };
  // minute59 is one minute before the fixed now, so "future-minute", two minutes later, is 14:01.
  const QDateTime minute59(QDate(2024, 3, 5), QTime(13, 59, 0));
  const QDateTime day31(QDate(2024, 1, 31), QTime(10, 0, 0));
  const QDateTime feb28(QDate(2023, 2, 28), QTime(10, 0, 0));
  const struct {
    const char* label;
    QString when;
  } rows[] = {
      {"late-minute", GeneralDate::format(minute59)},
      {"bad-minute", changed(minute59, ":59:", ":69:")},
      {"late-day-before", GeneralDate::format(minute59.addDays(-1))},
      {"future-minute", GeneralDate::format(minute59.addSecs(120))},
      {"late-31st", GeneralDate::format(day31)},
      {"bad-32nd", changed(day31, "31", "32")},
      {"late-30th", GeneralDate::format(day31.addDays(-1))},
      {"late-feb-28", GeneralDate::format(feb28)},
      {"bad-feb-29", changed(feb28, "28", "29")},
      {"future-year", GeneralDate::format(minute59.addYears(1))},
  };
  // The rows are written in this order so that each bad text follows a valid one of the same
  // shape.
  for (const auto& r : rows) add(r.label, r.when, "No");
  const QStringList expected{"late-30th", "late-31st", "late-day-before", "late-feb-28", "late-minute"};
  EXPECT_EQ(late(kLateOverdue, "TimeTaken"), expected);
  EXPECT_EQ(late(kLateCalls, "Time_Taken"), expected);
}

// C is among the locales, so the tests also run with the locale every other test restores to.
INSTANTIATE_TEST_SUITE_P(Locales, LateQueryTest, ::testing::Values("en_US", "en_GB", "de_DE", "C"));

// This test is not part of the fixture, so it sets and restores the locale and clock itself.
TEST(LateQueryLocale, FollowsALocaleChangeBetweenRuns) {
  QLocale::setDefault(QLocale::c());
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 0, 0)));
  test::TempDatabase db;
  auto c = Connection::open(db.path());
  // An empty table yields no rows.
  EXPECT_TRUE(c->openView(kLateOverdue).ids.empty());
  // The locale changes after the connection is open. The next run must still read dates in German.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Only the German form reads this text as a date at all.
  c->insertRow("Overdue", {"when", "Done"}, {"04.03.2024 09:00:00", "No"});
  // 4 March 2024 09:00 is before 5 March 14:00, so the row is late.
  EXPECT_EQ(c->openView(kLateOverdue).ids.size(), 1u);
  QLocale::setDefault(QLocale::c());
  Clock::reset();
}
