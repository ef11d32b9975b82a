// The late monitor's data source after the writes of the add, edit and
// delete steps and after a minute check: its rows are listed only when
// something reads them, and then they are exactly the late rows of that
// moment.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "appointment_book/appointment_writes.h"
#include "platform/data_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/errors.h"
#include "platform/engine/general_date.h"
#include "support/program.h"
#include "support/seams.h"
#include "support/temp_db.h"

using namespace selvane;
using namespace selvane::test;

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 30, 0));
const QString kLateQuery = "Select * From overdue Where when < Now () and done = 'no';";

class LateSource : public ::testing::Test {
 protected:
  LateSource() {
    late.setDatabaseName(db.path());
    late.Refresh();
  }

  Appointment at(int minutes, const QString& done) {
    Appointment a;
    a[AppointmentField::Time] = GeneralDate::format(kNow.addSecs(minutes * 60));
    a[AppointmentField::Done] = done;
    return a;
  }
  void seed(int minutes, const QString& done, const QString& key) {
    db.exec(QStringLiteral("INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES (%1, %2, '', %3)")
                .arg(quoted(GeneralDate::format(kNow.addSecs(minutes * 60))), quoted(done), quoted(key)));
  }
  // The keys of the view's rows, read through the recordset as a user of
  // the view would.
  QStringList keys() { return test::sortedFieldOfView(late, "AppointmentKey"); }

  FixedTimeAndBeeps seams{kNow};
  TempDatabase db;
  QObject owner;
  DataSource& late = *new DataSource("dbLate", "Overdue", &owner);
};

TEST_F(LateSource, CheckFindsLateRowsAndTheViewHoldsExactlyThem) {
  const struct {
    const char* name;
    std::vector<std::tuple<int, const char*, const char*>> rows;
    bool late;
    QStringList keys;
  } cases[] = {
      {"empty table", {}, false, {}},
      {"none late", {{5, "No", "a"}, {-5, "Yes", "b"}, {-5, "", "c"}}, false, {}},
      {"late first", {{-5, "No", "a"}, {5, "No", "b"}}, true, {"a"}},
      {"late last", {{5, "No", "a"}, {-5, "Yes", "b"}, {-60, "nO", "c"}}, true, {"c"}},
      {"not a date", {{0, "No", "a"}}, false, {}},
  };
  for (const auto& c : cases) {
    db.exec("DELETE FROM Overdue");
    for (const auto& [minutes, done, key] : c.rows) seed(minutes, done, key);
    if (std::string(c.name) == "not a date") db.exec("UPDATE Overdue SET \"when\" = 'soon'");
    EXPECT_EQ(findLateAppointments(late), c.late) << c.name;
    EXPECT_EQ(late.RecordSource(), kLateQuery) << c.name;
    EXPECT_EQ(late.recordset().RecordCount(), c.keys.size()) << c.name;
    EXPECT_EQ(keys(), c.keys) << c.name;
  }
}

TEST_F(LateSource, AfterTheWritesTheViewReadsAsTheLateRowsOfThatMoment) {
  seed(-30, "No", "old");
  ASSERT_TRUE(findLateAppointments(late));
  ASSERT_EQ(late.recordset().RecordCount(), 1);

  insertOverdueRow(late, at(-10, "No"), "new");
  EXPECT_EQ(keys(), (QStringList{"new", "old"}));

  updateOverdueRow(late, at(-10, "Yes"), "new");
  EXPECT_EQ(keys(), QStringList{"old"});

  insertOverdueRow(late, at(20, "No"), "soon");
  EXPECT_EQ(late.recordset().RecordCount(), 1);
  // The clock moves on: a view read later is the result of that later run.
  Clock::setFixed(kNow.addSecs(30 * 60));
  deleteOverdueRow(late, "old");
  EXPECT_EQ(keys(), QStringList{"soon"});

  deleteAllOverdueRows(late);
  EXPECT_EQ(late.recordset().RecordCount(), 0);
  EXPECT_TRUE(late.recordset().BOF());
  EXPECT_TRUE(late.recordset().atEOF());
  EXPECT_FALSE(findLateAppointments(late));
}

TEST_F(LateSource, WhatShowsTheViewLearnsOfEachRefresh) {
  seed(-30, "No", "old");
  QSignalSpy resets(&late, &DataSource::viewReset);
  ASSERT_TRUE(findLateAppointments(late));
  EXPECT_GE(resets.count(), 1);
  const int before = resets.count();
  insertOverdueRow(late, at(-10, "No"), "new");
  EXPECT_GT(resets.count(), before);
  // Reading the rows lists them, and says so too.
  const int listed = resets.count();
  EXPECT_EQ(late.recordset().RecordCount(), 2);
  EXPECT_GT(resets.count(), listed);
}

TEST_F(LateSource, AKeywordThatIsNoPatternLeavesTheRecordSourceAsItWas) {
  seed(-30, "No", "old");
  ASSERT_TRUE(findLateAppointments(late));
  late.setRecordSource("Select * From overdue Where timetaken like ?", {"[a"});
  EXPECT_THROW(late.refreshForLater(), engine::PatternError);
  EXPECT_EQ(late.RecordSource(), kLateQuery);
  EXPECT_EQ(keys(), QStringList{"old"});
}

}  // namespace
