/*
 * BoundCombo is tested against DataSource here: a row source fills the list from one field of
 * every row, and a binding shows a field of the bound source's current row and writes the box's
 * text back into that row at Update. The list is renewed only when the row source refreshes, and a
 * renewal keeps the text and its changed state. The Click signal is counted for keyboard picks and
 * mouse clicks, and must not fire for typing or on a disabled box. The fixture binds both boxes
 * before the two sources open, then shows the window and settles before any test runs.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "platform/bound_combo.h"
#include "platform/data_source.h"
#include "support/temp_db.h"
#include "support/ui.h"

using namespace selvane;

namespace {

// The texts of all list entries, in list order.
QStringList items(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// The main window's arrangement: an employee combo that lists the
// employee names and shows the appointment's employee, and a done combo
// with a fixed list, bound likewise.
class ComboWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec("INSERT INTO EmployeeNames VALUES ('Ann'), ('bob'), ('Cy')");
    // Two appointments: row 0 has employee "Ann" and done "No", row 1 "bob" and "Yes".
    db.exec("INSERT INTO calls (Day, Employee, Done) VALUES ('Monday', 'Ann', 'No'), ('Friday', 'bob', 'Yes')");
    // Two data sources over one temporary database: one feeds the employee list, the other holds
    // the rows the boxes are bound to.
    names = new DataSource("dbEmpName", "EmployeeNames", &window);
    calls = new DataSource("Data1", "calls", &window);
    names->setDatabaseName(db.path());
    calls->setDatabaseName(db.path());
    employee = new BoundCombo("DBCEmployee", &window);
    done = new BoundCombo("cbDone", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(employee);
    layout->addWidget(done);
    // The employee box takes its entries from the "employee" field and its text from the
    // "Employee" field of calls.
    employee->setRowSource(names, "employee");
    employee->bindTo(calls, "Employee");
    // A fixed list: "Yes" is entry 0 and "No" entry 1, so Up from "No" reaches "Yes".
    done->addItems({"Yes", "No"});
    done->bindTo(calls, "Done");
    names->open();
    calls->open();
    window.show();
    // The window must be on screen before the tests send mouse clicks to it.
    ASSERT_TRUE(selvane::test::waitUntilExposed(&window));
    test::settle();
  }

  test::TempDatabase db;
  QWidget window;
  DataSource* names = nullptr;
  DataSource* calls = nullptr;
  BoundCombo* employee = nullptr;
  BoundCombo* done = nullptr;
};

TEST_F(ComboWindow, ListsTheListFieldOfEveryRowInViewOrder) {
  EXPECT_EQ(items(employee), (QStringList{"Ann", "bob", "Cy"}));
  // The box accepts typing as well as picks.
  EXPECT_TRUE(employee->isEditable());
}

TEST_F(ComboWindow, TheListIsRenewedAtTheRowSourcesRefreshOnly) {
  // Execute writes to the table straight away, but the list stays as it was until the row source
  // refreshes.
  names->Execute("INSERT INTO employeenames (employee) VALUES (?)", {"Dee"});
  names->Execute("DELETE * FROM EmployeeNames WHERE employee = ?", {"bob"});
  EXPECT_EQ(items(employee), (QStringList{"Ann", "bob", "Cy"}));
  names->Refresh();
  test::settle();
  EXPECT_EQ(items(employee), (QStringList{"Ann", "Cy", "Dee"}));
  // The new record source uses "*" as the wildcard, and "c*" finds "Cy" despite the case.
  names->setRecordSource("select * from employeenames where employee like 'c*'");
  names->Refresh();
  test::settle();
  EXPECT_EQ(items(employee), QStringList{"Cy"});
}

TEST_F(ComboWindow, RenewingTheListKeepsTheTextAndItsChangedState) {
  employee->lineEdit()->clear();
  // Typed text that is in no list entry is a change of the user's; renewing the list must keep
  // both the text and the flag.
  QTest::keyClicks(employee->lineEdit(), "Zo");
  names->Refresh();
  test::settle();
  EXPECT_EQ(employee->text(), "Zo");
  EXPECT_TRUE(employee->boundTextChanged());

  // A move of the bound source shows the new row's field and counts as no change by the user.
  calls->recordset().MoveNext();  // shows "bob": no change of the user's
  names->Refresh();
  test::settle();
  EXPECT_EQ(employee->text(), "bob");
  EXPECT_FALSE(employee->boundTextChanged());
}

TEST_F(ComboWindow, ShowsTheCurrentRowsFieldAfterEveryMove) {
  Recordset& rs = calls->recordset();
  EXPECT_EQ(employee->text(), "Ann");
  EXPECT_EQ(done->text(), "No");
  rs.MoveNext();
  EXPECT_EQ(employee->text(), "bob");
  EXPECT_EQ(done->text(), "Yes");
  EXPECT_FALSE(employee->boundTextChanged());
  EXPECT_FALSE(done->boundTextChanged());
  rs.MoveFirst();
  EXPECT_EQ(employee->text(), "Ann");
}

// Each way of changing the text puts it into the row at Update.
TEST_F(ComboWindow, TheTextGoesIntoTheRowAtUpdate) {
  struct Case {
    const char* how;
    std::function<void(BoundCombo*)> change;
    QString stored;
  };
  // Each case changes the text a different way; all must set the changed flag and reach the table
  // at Update.
  const Case cases[] = {
      // Row 0 shows "Ann" at first: the next entry down is "bob".
      {"picked with the keyboard", [](BoundCombo* b) { QTest::keyClick(b->lineEdit(), Qt::Key_Down); }, "bob"},
      {"typed",
       [](BoundCombo* b) {
         b->lineEdit()->selectAll();
         QTest::keyClicks(b->lineEdit(), "Typed Name");
       },
       "Typed Name"},
      {"set by the program", [](BoundCombo* b) { b->setText("Set"); }, "Set"},
      {"emptied by the program", [](BoundCombo* b) { b->setText(""); }, ""},
  };
  // Every case starts again at row 0 with Edit, so each overwrites the value the case before it
  // stored, and row 1 keeps "bob".
  for (const Case& c : cases) {
    Recordset& rs = calls->recordset();
    rs.MoveFirst();
    rs.Edit();
    c.change(employee);
    EXPECT_TRUE(employee->boundTextChanged()) << c.how;
    EXPECT_EQ(employee->boundText(), c.stored) << c.how;
    rs.Update();
    EXPECT_EQ(db.column("SELECT Employee FROM calls"), (QStringList{c.stored, "bob"})) << c.how;
  }
}

TEST_F(ComboWindow, AFixedListPickIsWrittenLikeTypedText) {
  Recordset& rs = calls->recordset();
  rs.Edit();
  // The key goes to the box itself, not its line edit, and the fixed-list pick is still written at
  // Update.
  QTest::keyClick(done, Qt::Key_Up);  // from "No" to "Yes"
  EXPECT_EQ(done->text(), "Yes");
  rs.Update();
  EXPECT_EQ(db.column("SELECT Done FROM calls"), (QStringList{"Yes", "Yes"}));
}

TEST_F(ComboWindow, TextCanBeSetAndReadAndCleared) {
  employee->setText("Someone Else");
  EXPECT_EQ(employee->text(), "Someone Else");
  EXPECT_EQ(employee->currentText(), "Someone Else");
  employee->setText("");
  EXPECT_EQ(employee->text(), "");
}

TEST_F(ComboWindow, PicksAndClicksRaiseClick) {
  QSignalSpy clicks(employee, &BoundCombo::Click);
  // Down in the line edit moves to the next entry, "Ann" to "bob", and counts as one click.
  QTest::keyClick(employee->lineEdit(), Qt::Key_Down);  // where the typing goes
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(employee->text(), "bob");

  QTest::mouseClick(employee->lineEdit(), Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 2);

  // The point near the right edge hits the drop-down arrow; the list it opens is closed again
  // before counting.
  QTest::mouseClick(employee, Qt::LeftButton, {}, QPoint(employee->width() - 6, employee->height() / 2));
  employee->hidePopup();
  test::settle();
  EXPECT_EQ(clicks.count(), 3);
}

// The settings window renews a list when its box is clicked: a pick made
// that way keeps the picked name, and the list shows names added since.
TEST_F(ComboWindow, AClickHandlerThatRenewsTheListKeepsThePick) {
  // The handler refreshes the row source on every click, as the settings window does.
  QObject::connect(employee, &BoundCombo::Click, names, [this] { names->Refresh(); });
  names->Execute("INSERT INTO EmployeeNames (employee) VALUES (?)", {"Dee"});
  // No entry is current and the text is empty, so the click starts from nothing picked.
  employee->setCurrentIndex(-1);
  employee->setText("");
  QTest::mouseClick(employee, Qt::LeftButton, {}, QPoint(employee->width() - 6, employee->height() / 2));
  employee->hidePopup();
  test::settle();
  EXPECT_EQ(items(employee), (QStringList{"Ann", "bob", "Cy", "Dee"}));
  // Entry 2 is "Cy"; Down moves to "Dee", which the list holds only after the refresh the click
  // ran.
  employee->setCurrentIndex(2);
  QTest::keyClick(employee, Qt::Key_Down);
  test::settle();
  EXPECT_EQ(employee->text(), "Dee");
}

// Typing a listed name and leaving the box is typing, not a pick.
TEST_F(ComboWindow, TypingAListedNameAndLeavingIsNoClick) {
  QSignalSpy clicks(employee, &BoundCombo::Click);
  employee->lineEdit()->selectAll();
  QTest::keyClicks(employee->lineEdit(), "Cy");
  QTest::keyClick(employee->lineEdit(), Qt::Key_Return);
  // Disabling the box takes the focus away, as leaving it would, and still no click may be raised.
  employee->setEnabled(false);  // takes the focus away
  test::settle();
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(employee->text(), "Cy");
}

TEST_F(ComboWindow, ADisabledBoxTakesNoClicks) {
  QSignalSpy clicks(employee, &BoundCombo::Click);
  // setProperty returns true only for a declared property, so "Enabled" is a property of the box,
  // tied to isEnabled.
  ASSERT_TRUE(employee->setProperty("Enabled", false));
  EXPECT_FALSE(employee->isEnabled());
  QTest::mouseClick(employee->lineEdit(), Qt::LeftButton);
  QTest::mouseClick(employee, Qt::LeftButton, {}, QPoint(employee->width() - 6, employee->height() / 2));
  test::settle();
  EXPECT_EQ(clicks.count(), 0);
  employee->setEnabled(true);
  EXPECT_TRUE(employee->property("Enabled").toBool());
}

TEST(ComboOverAnEmptyList, ListsNothing) {
  test::TempDatabase db;
  QWidget window;
  auto* names = new DataSource("dbCustName", "CustomerName", &window);
  names->setDatabaseName(db.path());
  auto* box = new BoundCombo("DBCcustomer", &window);
  box->setRowSource(names, "Name");
  names->open();
  // An empty table gives an empty list and an empty text.
  EXPECT_EQ(box->count(), 0);
  EXPECT_EQ(box->text(), "");
}

}  // namespace
