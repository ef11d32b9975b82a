// The appointment book's writes, run straight on data sources with no
// window: each field lands in its own column, and the late monitor's
// statements reach the keyed row and no other.
#include <gtest/gtest.h>

#include "appointment_book/appointment_writes.h"
#include "platform/data_source.h"
#include "support/seams.h"
#include "support/temp_db.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// Every field a text of its own, so a field written to the wrong column
// shows up as a wrong value.
Appointment sample() {
  Appointment a;
  a[AppointmentField::Invoice] = "I-7";
  a[AppointmentField::Done] = "No";
  a[AppointmentField::Employee] = "Ann";
  a[AppointmentField::TimeTaken] = "0:45";
  a[AppointmentField::Time] = "1/6/1997 8:00:00 AM";
  a[AppointmentField::Day] = "Wensday";
  a[AppointmentField::Customer] = "Acme";
  a[AppointmentField::Address] = "1 Elm";
  a[AppointmentField::Phone] = "555-0101";
  a[AppointmentField::Comments] = "ring twice";
  return a;
}

class AppointmentWrites : public ::testing::Test {
 protected:
  // A data source as a window would hold it, open on the temporary file.
  DataSource& source(const char* name, const char* recordSource) {
    auto* s = new DataSource(name, recordSource, &owner);
    s->setDatabaseName(db.path());
    s->Refresh();
    return *s;
  }

  // Every row of a table as its columns joined with '|' (NULL as <null>).
  QStringList rows(const QString& table, const QStringList& columns) const {
    QStringList quoted;
    for (const QString& c : columns) quoted << QStringLiteral("coalesce([%1], '<null>')").arg(c);
    return db.column(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join("||'|'||"), table));
  }

  TempDatabase db;
  QObject owner;
};

TEST_F(AppointmentWrites, CallsRowTakesEachFieldInItsOwnColumnAndTheKey) {
  DataSource& calls = source("Data1", "calls");
  Appointment a = sample();
  a[AppointmentField::TimeTaken].clear();
  commitCallsRow(calls, a, "key-1");

  // An empty field is stored as an empty text, not as NULL.
  EXPECT_EQ(rows("calls", {"Day", "Time", "Employee", "Customer Name", "Address", "Phone", "Comments", "Time_Taken",
                           "Invoice", "Done", "AppointmentKey"}),
            QStringList{"Wensday|1/6/1997 8:00:00 AM|Ann|Acme|1 Elm|555-0101|ring twice||I-7|No|key-1"});
  EXPECT_FALSE(calls.recordset().editPending());
}

TEST_F(AppointmentWrites, HistoryRowTakesEveryFieldButDone) {
  DataSource& history = source("Data1", "History");
  insertHistoryRow(history, sample());

  EXPECT_EQ(rows("History",
                 {"day", "time", "Employee", "Customer Name", "Address", "Phone", "Comments", "Time_Taken", "Invoice"}),
            QStringList{"Wensday|1/6/1997 8:00:00 AM|Ann|Acme|1 Elm|555-0101|ring twice|0:45|I-7"});
}

TEST_F(AppointmentWrites, DirectoryGainsOnlyACustomerItLacks) {
  db.exec("INSERT INTO CustBase (Name, Phone, Address) VALUES ('ACME', '1', 'Old Road');");
  DataSource& directory = source("dbCustBase", "CustBase");

  ensureDirectoryEntry(directory, sample());  // the same name in another case
  Appointment other = sample();
  other[AppointmentField::Customer] = "Baker";
  ensureDirectoryEntry(directory, other);

  EXPECT_EQ(rows("CustBase", {"Name", "Phone", "Address"}), (QStringList{"ACME|1|Old Road", "Baker|555-0101|1 Elm"}));
}

// Two late-monitor rows with the same texts, one under another key and one
// with none: a statement that finds its row by text alone changes them too.
class LateMonitorWrites : public AppointmentWrites {
 protected:
  void SetUp() override {
    db.exec(
        "INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES "
        "('1/6/1997 8:00:00 AM', 'No', '0:45', 'key-1'), ('1/6/1997 8:00:00 AM', 'No', '0:45', 'key-2'), "
        "('1/6/1997 8:00:00 AM', 'No', '0:45', NULL);");
  }
  QStringList overdue() const { return rows("Overdue", {"when", "Done", "TimeTaken", "AppointmentKey"}); }
};

TEST_F(LateMonitorWrites, InsertTiesTheRowToItsKey) {
  DataSource& late = source("dbLate", "Overdue");
  db.exec("DELETE FROM Overdue;");
  insertOverdueRow(late, sample(), "key-9");
  EXPECT_EQ(overdue(), QStringList{"1/6/1997 8:00:00 AM|No|0:45|key-9"});
}

TEST_F(LateMonitorWrites, UpdateAndDeleteReachOnlyTheKeyedRow) {
  DataSource& late = source("dbLate", "Overdue");
  Appointment edited = sample();
  edited[AppointmentField::Time] = "2/2/1998 9:30:00 AM";
  edited[AppointmentField::Done] = "Yes";
  updateOverdueRow(late, edited, "key-1");
  EXPECT_EQ(overdue(), (QStringList{"2/2/1998 9:30:00 AM|Yes|0:45|key-1", "1/6/1997 8:00:00 AM|No|0:45|key-2",
                                    "1/6/1997 8:00:00 AM|No|0:45|<null>"}));

  deleteOverdueRow(late, "key-2");
  EXPECT_EQ(overdue(), (QStringList{"2/2/1998 9:30:00 AM|Yes|0:45|key-1", "1/6/1997 8:00:00 AM|No|0:45|<null>"}));

  deleteAllOverdueRows(late);
  EXPECT_TRUE(overdue().isEmpty());
}

TEST_F(LateMonitorWrites, TheLinkAloneFindsTheRowWhateverItsTexts) {
  // The appointment's time taken and time were changed in the grid since
  // its row was written: the row is still its own.
  DataSource& late = source("dbLate", "Overdue");
  Appointment edited = sample();
  edited[AppointmentField::TimeTaken] = "2:00";
  edited[AppointmentField::Time] = "3/3/1999 7:00:00 AM";
  edited[AppointmentField::Done] = "Yes";
  updateOverdueRow(late, edited, "key-2");
  EXPECT_EQ(overdue(), (QStringList{"1/6/1997 8:00:00 AM|No|0:45|key-1", "3/3/1999 7:00:00 AM|Yes|0:45|key-2",
                                    "1/6/1997 8:00:00 AM|No|0:45|<null>"}));
}

TEST_F(LateMonitorWrites, AnUnlinkedRowIsFoundByTimeAndDoneAndLinked) {
  db.exec(
      "INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES ('1/6/1997 8:00:00 AM', 'Yes', '', "
      "NULL);");
  DataSource& late = source("dbLate", "Overdue");
  late.setRecordSource("Select * From overdue Where done = ?", {"No"});
  late.Refresh();

  const QString key = linkUnlinkedOverdueRow(late, "1/6/1997 8:00:00 AM", "Yes");
  ASSERT_FALSE(key.isEmpty());
  EXPECT_EQ(overdue(), (QStringList{"1/6/1997 8:00:00 AM|No|0:45|key-1", "1/6/1997 8:00:00 AM|No|0:45|key-2",
                                    "1/6/1997 8:00:00 AM|No|0:45|<null>", "1/6/1997 8:00:00 AM|Yes||" + key}));
  // Its record source and view are as they were.
  EXPECT_EQ(late.RecordSource(), "Select * From overdue Where done = ?");
  EXPECT_EQ(late.RecordSourceParams(), QStringList{"No"});
  EXPECT_EQ(late.recordset().RecordCount(), 3);

  // A linked row is never taken again; with none left, nothing is found.
  EXPECT_TRUE(linkUnlinkedOverdueRow(late, "1/6/1997 8:00:00 AM", "Yes").isEmpty());
}

TEST_F(LateMonitorWrites, LateQueryFindsRowsPastTheirTimeAndNotDone) {
  DataSource& late = source("dbLate", "Overdue");
  {
    FixedTimeAndBeeps before(QDateTime(QDate(1997, 1, 6), QTime(7, 59)));
    EXPECT_FALSE(findLateAppointments(late));
  }
  FixedTimeAndBeeps after(QDateTime(QDate(1997, 1, 6), QTime(8, 1)));
  EXPECT_TRUE(findLateAppointments(late));
  EXPECT_EQ(late.recordset().RecordCount(), 3);

  db.exec("UPDATE Overdue SET Done = 'NO' WHERE AppointmentKey = 'key-1';");
  db.exec("UPDATE Overdue SET Done = 'Yes' WHERE AppointmentKey IS NOT 'key-1';");
  EXPECT_TRUE(findLateAppointments(late));
  EXPECT_EQ(late.recordset().RecordCount(), 1);  // 'no' in any letter case
}

TEST_F(AppointmentWrites, DeleteAllEmptiesCallsWhateverTheView) {
  db.exec("INSERT INTO calls (Day, AppointmentKey) VALUES ('Monday', 'a'), ('Friday', 'b');");
  DataSource& calls = source("Data1", "calls");
  calls.setRecordSource("Select * From calls Where Day = ?", {QStringLiteral("Friday")});
  calls.Refresh();
  deleteAllAppointments(calls);
  EXPECT_EQ(db.count("calls"), 0);
  EXPECT_EQ(calls.recordset().RecordCount(), 0);
}

TEST(AppointmentFields, GridShowsTheCallsColumnsInTheirOrder) {
  EXPECT_EQ(callsGridColumns(), (QStringList{"Day", "Time", "Employee", "Customer Name", "Address", "Phone", "Comments",
                                             "Time_Taken", "Invoice", "Done"}));
}

}  // namespace
