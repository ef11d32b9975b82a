// A new row starts with the table's own values, and a row in edit takes
// back only what was changed: a field left alone keeps its stored text
// byte for byte, whatever its box made of it.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "support/temp_db.h"

using namespace selvane;

namespace {

// A calls table as another tool might make it: defaults for a new row.
void giveCallsDefaults(const test::TempDatabase& db) {
  db.exec(
      "DROP TABLE calls; CREATE TABLE calls (Day TEXT, Time TEXT, Employee TEXT, [Customer Name] TEXT, "
      "Address TEXT, Phone TEXT, Comments TEXT, Time_Taken TEXT DEFAULT '45 min', Invoice TEXT, "
      "Done TEXT DEFAULT 'No', AppointmentKey TEXT)");
}

}  // namespace

TEST(NewRow, BoundFieldsShowTheTablesValuesForANewRowAndUpdateKeepsThem) {
  test::TempDatabase db;
  giveCallsDefaults(db);
  DataSource calls("Data1", "calls", nullptr);
  calls.setDatabaseName(db.path());
  calls.Refresh();
  BoundLineEdit done("cbDone"), taken("txtTimeTaken"), day("cbSchedDay");
  done.bindTo(&calls, "Done");
  taken.bindTo(&calls, "Time_Taken");
  day.bindTo(&calls, "Day");

  calls.recordset().AddNew();
  EXPECT_EQ(done.text(), "No");
  EXPECT_EQ(taken.text(), "45 min");
  EXPECT_EQ(day.text(), "");
  EXPECT_EQ(calls.recordset().field("done"), "No");
  day.setText("Wensday");
  calls.recordset().Update();
  EXPECT_EQ(db.column("SELECT Day || '|' || Done || '|' || Time_Taken FROM calls"), QStringList{"Wensday|No|45 min"});
}

TEST(NewRow, AFieldWithoutADefaultStartsEmpty) {
  test::TempDatabase db;
  db.exec("INSERT INTO calls (Done, Invoice) VALUES ('Yes', '12')");
  DataSource calls("Data1", "calls", nullptr);
  calls.setDatabaseName(db.path());
  calls.Refresh();
  BoundLineEdit done("cbDone"), invoice("txtInvoice");
  done.bindTo(&calls, "Done");
  invoice.bindTo(&calls, "Invoice");
  ASSERT_EQ(done.text(), "Yes");
  calls.recordset().AddNew();
  EXPECT_EQ(done.text(), "");
  EXPECT_EQ(invoice.text(), "");
}

TEST(EditWriteBack, UntouchedFieldsKeepTheirStoredTextExactly) {
  test::TempDatabase db;
  const QString invoice = "123456789012345678901234567890";  // 30 characters
  db.exec("INSERT INTO calls (Invoice, Comments, Done) VALUES ('" + invoice +
          "', 'first line' || char(13, 10) || 'second line', 'No')");
  DataSource calls("Data1", "calls", nullptr);
  calls.setDatabaseName(db.path());
  calls.Refresh();
  BoundLineEdit invoiceBox("txtInvoice"), done("cbDone");
  BoundTextEdit comments("txtComments");
  invoiceBox.setTypedLimit(23);
  invoiceBox.bindTo(&calls, "Invoice");
  done.bindTo(&calls, "Done");
  comments.bindTo(&calls, "Comments");
  EXPECT_EQ(invoiceBox.text(), invoice) << "a limit on typing does not cut what is shown";

  calls.recordset().Edit();
  done.setText("Yes");
  calls.recordset().Update();
  EXPECT_EQ(db.column("SELECT Invoice FROM calls"), QStringList{invoice});
  EXPECT_EQ(db.column("SELECT hex(Comments) FROM calls"),
            QStringList{QString::fromLatin1(QByteArray("first line\r\nsecond line").toHex().toUpper())});
  EXPECT_EQ(db.column("SELECT Done FROM calls"), QStringList{"Yes"});

  // A field the user did change is written as the box holds it.
  calls.recordset().Edit();
  comments.setText("one line");
  calls.recordset().Update();
  EXPECT_EQ(db.column("SELECT Comments FROM calls"), QStringList{"one line"});
  EXPECT_EQ(db.column("SELECT Invoice FROM calls"), QStringList{invoice});
}

TEST(TypedLimit, AppliesToTypingOnly) {
  BoundLineEdit box("txtInvoice");
  box.setTypedLimit(23);
  QTest::keyClicks(&box, QString(30, QLatin1Char('7')));
  EXPECT_EQ(box.text(), QString(23, QLatin1Char('7'))) << "typing stops at the limit";

  const QString stored(30, QLatin1Char('9'));
  box.showBoundValue(stored);
  EXPECT_EQ(box.text(), stored) << "the program's text shows whole";
  box.setCursorPosition(30);
  QTest::keyClicks(&box, "1");
  EXPECT_EQ(box.text(), stored) << "a longer text takes no more typing";
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), QString(29, QLatin1Char('9'))) << "but can be shortened";
  box.setText("12");
  box.setCursorPosition(1);
  QTest::keyClicks(&box, QString(25, QLatin1Char('0')));
  EXPECT_EQ(box.text(), "1" + QString(21, QLatin1Char('0')) + "2") << "what is typed in the middle is cut, not the end";
}
