// Files and rows made outside the window: a file made by the stock sqlite3
// tool without the program's hidden link, a calls table with values for a
// new row, stored texts a box would change, and an appointment changed in
// the grid since its late row was written.
#include <gtest/gtest.h>

#include <QPushButton>

#include "add_driver.h"
#include "appointment_book/frmckforLate.h"
#include "platform/application.h"
#include "platform/window_registry.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/outside_lock.h"
#include "support/seams.h"

using namespace selvane;
using namespace selvane::test;

namespace {

const QString kOld = "1/5/2026 9:00:00 AM";
const QString kNew = "1/5/2026 10:00:00 AM";

class OutsideRows : public AddDriver {
 protected:
  // Lets the main grid show the file's rows again.
  void refreshGrid() { trigger("mnuRefresh"); }
  void clickIn(const QString& window, const QString& button) {
    auto* b = findControl<QPushButton>(window, button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
  }
};

}  // namespace

TEST_F(OutsideRows, AFileMadeByTheStockToolRunsTheWholeMainRoad) {
  ASSERT_TRUE(QFile::remove(program.db().path()));
  ASSERT_TRUE(makeWithSqliteTool(
      program.db().path(),
      "CREATE TABLE calls (Day TEXT, Time TEXT, Employee TEXT, [Customer Name] TEXT, Address TEXT, Phone TEXT, "
      "Comments TEXT, Time_Taken TEXT, Invoice TEXT, Done TEXT);\n"
      "CREATE TABLE History (time TEXT, day TEXT, [Customer Name] TEXT, Address TEXT, Phone TEXT, Employee TEXT, "
      "Comments TEXT, Time_Taken TEXT, Invoice TEXT);\n"
      "CREATE TABLE CustBase (Name TEXT, Address TEXT, Phone TEXT, [Misc Information] TEXT);\n"
      "CREATE TABLE CustomerName (Name TEXT);\nCREATE TABLE EmployeeNames (Employee TEXT);\n"
      "CREATE TABLE Overdue (\"when\" TEXT, Done TEXT, TimeTaken TEXT);\n"
      "INSERT INTO calls VALUES ('Monday', '" +
          kOld +
          "', 'Ann', 'Old Co', '', '', '', '', '5', 'No');\n"
          "INSERT INTO Overdue VALUES ('" +
          kOld + "', 'No', '');\n"));
  FixedTimeAndBeeps now(QDateTime(QDate(2026, 1, 5), QTime(11, 0)));
  start();

  // Add: the first "&Update" writes every row, nothing fails.
  MessageBoxAnswerer boxes;
  click("cmdNew");
  type("DBCCustomerName", "New Co");
  type("txtSTime", kNew);
  type("cbDone", "No");
  click("cmdNew");
  EXPECT_EQ(boxes.count(), 0) << boxes.texts.join(" / ").toStdString();
  EXPECT_FALSE(SelvaneApplication::ended());
  EXPECT_EQ(rows("calls", {"Customer Name", "Done"}), (QStringList{"Old Co|No", "New Co|No"}));
  EXPECT_EQ(program.db().count("Overdue"), 2);
  EXPECT_EQ(program.db().count("History"), 1);

  // Late check: both are late.
  trigger("mnuCheckForOverDue");
  clickIn("frmckforLate", "cdmCheck");
  EXPECT_EQ(main().Data1->recordset().RecordCount(), 2);
  clickIn("frmckforLate", "cmdExit");

  // The monitor warns about both.
  tickLateMonitor(main());
  EXPECT_EQ(now.beeps, 1);

  // Edit the old appointment to done: its own late row follows.
  pickGridRow(0);
  click("cmdEdit");
  type("cbDone", "Yes");
  click("cmdEdit");
  EXPECT_EQ(rows("Overdue", {"when", "Done"}), (QStringList{kOld + "|Yes", kNew + "|No"}));

  // Delete the new one: its own late row goes.
  pickGridRow(1);
  click("cmd1Delete");
  EXPECT_EQ(rows("calls", {"Customer Name"}), QStringList{"Old Co"});
  EXPECT_EQ(rows("Overdue", {"when", "Done"}), QStringList{kOld + "|Yes"});

  // Nothing is late any more.
  QTest::mouseClick(control<QPushButton>("cmdMoniter"), Qt::LeftButton);
  tickLateMonitor(main());
  EXPECT_EQ(now.beeps, 1);
  EXPECT_EQ(boxes.count(), 0) << boxes.texts.join(" / ").toStdString();

  // The stock tool still reads the file.
  QProcess tool;
  tool.start("sqlite3", {program.db().path(), "PRAGMA integrity_check"});
  tool.waitForFinished();
  EXPECT_EQ(tool.readAllStandardOutput().trimmed(), "ok");
}

TEST_F(OutsideRows, ANewRowShowsAndKeepsTheTablesValuesForANewRow) {
  program.db().exec(
      "DROP TABLE calls; CREATE TABLE calls (Day TEXT, Time TEXT, Employee TEXT, [Customer Name] TEXT, "
      "Address TEXT, Phone TEXT, Comments TEXT, Time_Taken TEXT DEFAULT '45 min', Invoice TEXT, "
      "Done TEXT DEFAULT 'No', AppointmentKey TEXT)");
  FixedTimeAndBeeps now(QDateTime(QDate(2026, 1, 5), QTime(11, 0)));
  start();
  click("cmdNew");
  EXPECT_EQ(text("cbDone"), "No");
  EXPECT_EQ(text("txtTimeTaken"), "45 min");
  type("DBCCustomerName", "Acme");
  type("txtSTime", kOld);
  click("cmdNew");
  EXPECT_EQ(rows("calls", {"Done", "Time_Taken"}), QStringList{"No|45 min"});
  EXPECT_EQ(rows("Overdue", {"Done", "TimeTaken"}), QStringList{"No|45 min"});
  EXPECT_EQ(rows("History", {"Time_Taken"}), QStringList{"45 min"});
  // Such an appointment is late like any other.
  tickLateMonitor(main());
  EXPECT_EQ(now.beeps, 1);
}

TEST_F(OutsideRows, AnEditWritesBackWhatTheUserDidNotTouchExactly) {
  const QString invoice = "123456789012345678901234567890";
  program.db().exec("INSERT INTO calls (Day, Time, Invoice, Comments, Done, AppointmentKey) VALUES ('Monday', '" +
                    kOld + "', '" + invoice +
                    "', 'line one' || char(13, 10) || 'line two', 'No', 'k1');"
                    "INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES ('" +
                    kOld + "', 'No', '', 'k1');");
  start();
  EXPECT_EQ(text("txtInvoice"), invoice);
  pickGridRow(0);
  click("cmdEdit");
  type("cbDone", "Yes");
  click("cmdEdit");
  EXPECT_EQ(rows("calls", {"Invoice", "Done"}), QStringList{invoice + "|Yes"});
  EXPECT_EQ(program.db().column("SELECT Comments = 'line one' || char(13, 10) || 'line two' FROM calls"),
            QStringList{"1"});
  EXPECT_EQ(rows("Overdue", {"Done"}), QStringList{"Yes"});
}

TEST_F(OutsideRows, ACounterLongerThanTheBoxsLimitIsHandedOutWhole) {
  const QString counter = "123456789012345678901234567";  // 27 digits
  program.setting("backup", counter);
  start();
  click("cmdNew");
  EXPECT_EQ(text("txtInvoice"), counter);
  click("cmdNew");
  EXPECT_EQ(rows("calls", {"Invoice"}), QStringList{counter});
  EXPECT_EQ(rows("History", {"Invoice"}), QStringList{counter});
}

TEST_F(OutsideRows, AnEditReachesItsLateRowAfterTheGridChangedItsTimes) {
  start();
  click("cmdNew");
  type("DBCCustomerName", "Acme");
  type("txtSTime", kOld);
  type("cbDone", "No");
  click("cmdNew");
  ASSERT_EQ(program.db().count("Overdue"), 1);

  // The time taken and the time changed in the grid in place.
  QAbstractItemModel* grid = main().DBGridCalls->table()->model();
  ASSERT_TRUE(grid->setData(grid->index(0, 7), "2:00", Qt::EditRole));
  ASSERT_TRUE(grid->setData(grid->index(0, 1), kNew, Qt::EditRole));
  ASSERT_EQ(rows("calls", {"Time", "Time_Taken"}), QStringList{kNew + "|2:00"});

  pickGridRow(0);
  click("cmdEdit");
  type("cbDone", "Yes");
  click("cmdEdit");
  EXPECT_EQ(rows("Overdue", {"when", "Done", "TimeTaken"}), QStringList{kNew + "|Yes|"});
}
