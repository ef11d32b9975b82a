// AddNew, Edit and Update with bound boxes, and the rule that a pending row
// is held apart from the view: moves, picks, Refresh and new record sources
// neither lose what was typed nor redirect the Update to another row.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "support/temp_db.h"

using namespace selvane;

namespace {

// A window over calls with three bound boxes, like the main window's.
class Appointments : public ::testing::Test {
 protected:
  // The three rows go in rowid order, so Ann, Bob and Cy sit at view indexes 0, 1 and 2. The boxes
  // are bound before the database name is set and open() is called, so opening already fills them
  // with Ann's row. The comments box names its field in lower case. The tests below likewise read
  // and set fields in any case ("DAY", "PHONE").
  void SetUp() override {
    db.exec(
        "INSERT INTO calls (Day, [Customer Name], Phone, Comments, Done) VALUES "
        "('Monday', 'Ann', '111', 'first', 'No'), "
        "('Tuesday', 'Bob', '222', 'second', 'No'), "
        "('Friday', 'Cy', '333', 'third', 'Yes')");
    // Every object is parented to window, which deletes them, so the raw pointers below are never
    // deleted by the fixture.
    source = new DataSource(QStringLiteral("Data1"), QStringLiteral("calls"), &window);
    customer = new BoundLineEdit(QStringLiteral("txtCustomer"), &window);
    phone = new BoundLineEdit(QStringLiteral("txtPhone"), &window);
    comments = new BoundTextEdit(QStringLiteral("txtComments"), &window);
    customer->bindTo(source, QStringLiteral("Customer Name"));
    phone->bindTo(source, QStringLiteral("Phone"));
    comments->bindTo(source, QStringLiteral("comments"));
    source->setDatabaseName(db.path());
    source->open();
  }
  Recordset& rs() { return source->recordset(); }
  // What the user types replaces the box's text.
  static void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Rows come back in rowid order, so last() is the most recently inserted row. The brackets let
  // field names with spaces such as Customer Name through.
  QStringList table(const QString& field) const {
    return db.column(QStringLiteral("SELECT [%1] FROM calls ORDER BY rowid").arg(field));
  }
  // Always customer, phone, comments in that order, to compare with a three-element list.
  QStringList shown() const { return {customer->text(), phone->text(), comments->text()}; }

  // db is declared before window, so window and its children are destroyed first and the database
  // file outlives every object that uses it.
  test::TempDatabase db;
  QWidget window;
  DataSource* source = nullptr;
  BoundLineEdit* customer = nullptr;
  BoundLineEdit* phone = nullptr;
  BoundTextEdit* comments = nullptr;
};

// The view changes a user can make while a row is pending.
enum class Change { None, Next, Pick, Refresh, NewRecordSource, DeleteCurrent };

// Applies one view change while a row is pending. Pick jumps to index 2, which is Cy in the seeded
// table.
void change(DataSource* source, Change c) {
  Recordset& rs = source->recordset();
  switch (c) {
    case Change::None: break;
    case Change::Next: rs.MoveNext(); break;
    case Change::Pick: rs.moveTo(2); break;
    case Change::Refresh: source->Refresh(); break;
    // setRecordSource alone leaves the view as it was until the Refresh that follows. After it the
    // view holds only matching rows, which need not include the pending one.
    case Change::NewRecordSource:
      source->setRecordSource(QStringLiteral("Select * From calls Where done = ?"), {"yes"});
      source->Refresh();
      break;
    // Deleting the pending row is not in kChanges; UpdateOfARowDeletedMeanwhileChangesNothing
    // covers it on its own.
    case Change::DeleteCurrent: rs.Delete(); break;
  }
}

// Gives SCOPED_TRACE a readable label. The trailing return covers a value outside the enumerators,
// which the switch does not handle.
const char* nameOf(Change c) {
  switch (c) {
    case Change::None: return "nothing";
    case Change::Next: return "a move";
    case Change::Pick: return "a pick";
    case Change::Refresh: return "a refresh";
    case Change::NewRecordSource: return "a new record source";
    case Change::DeleteCurrent: return "a delete of the current row";
  }
  return "";
}

// Every change here leaves the pending row in the table, so the following Update has something to
// write.
const std::vector<Change> kChanges = {Change::None, Change::Next, Change::Pick, Change::Refresh,
                                      Change::NewRecordSource};

}  // namespace

TEST_F(Appointments, AddNewShowsAnEmptyRowAndUpdateAppendsIt) {
  // Moving to Bob first shows that AddNew blanks the boxes whatever row was current.
  rs().MoveNext();
  rs().AddNew();
  EXPECT_TRUE(rs().editPending());
  EXPECT_TRUE(rs().addPending());
  EXPECT_EQ(shown(), (QStringList{"", "", ""}));
  EXPECT_EQ(rs().field("Customer Name"), "") << "the new row has no values yet";
  EXPECT_EQ(db.count("calls"), 3) << "nothing is written before Update";

  type(customer, "Dee");
  type(phone, "444");
  QTest::keyClicks(comments, "line one");
  // Day and AppointmentKey have no bound box; setField alone carries them into the new row, and
  // field() reads them back in any case.
  rs().setField("day", "Sunday");
  rs().setField("AppointmentKey", "k-1");
  EXPECT_EQ(rs().field("DAY"), "Sunday");

  QSignalSpy appended(source, &DataSource::rowAppended);
  rs().Update();
  EXPECT_FALSE(rs().editPending());
  EXPECT_EQ(table("Customer Name"), (QStringList{"Ann", "Bob", "Cy", "Dee"}));
  EXPECT_EQ(table("Phone").last(), "444");
  EXPECT_EQ(table("Comments").last(), "line one");
  EXPECT_EQ(table("Day").last(), "Sunday");
  EXPECT_EQ(table("AppointmentKey").last(), "k-1");
  // Time_Taken is neither bound nor set, so the insert leaves it at the table's default.
  EXPECT_EQ(table("Time_Taken").last(), "") << "fields no box or value names keep the default";
  EXPECT_EQ(rs().RecordCount(), 4);
  EXPECT_EQ(rs().currentIndex(), 3) << "the new row is appended and current";
  ASSERT_EQ(appended.count(), 1);
  // The signal's first argument is the new row's view index: 3, the fourth row.
  EXPECT_EQ(appended[0][0].toInt(), 3);
  EXPECT_EQ(rs().field("AppointmentKey"), "k-1");
  EXPECT_EQ(shown(), (QStringList{"Dee", "444", "line one"}));
}

TEST_F(Appointments, SetFieldOverridesTheBoundBoxForItsField) {
  rs().AddNew();
  type(customer, "Typed");
  type(phone, "typed phone");
  // Phone is typed first and then set; the set value wins. The customer box has no setField and
  // keeps what was typed.
  rs().setField("PHONE", "set phone");
  rs().Update();
  EXPECT_EQ(table("Customer Name").last(), "Typed");
  EXPECT_EQ(table("Phone").last(), "set phone");
}

TEST_F(Appointments, EditChangesTheCurrentRowByItsIdentity) {
  // Making the rows alike in every column but Day means no lookup by stored values could single
  // out Bob's row. Only row 1 changing shows Update goes by the row's identity.
  db.exec("UPDATE calls SET [Customer Name] = 'Ann', Phone = '111', Comments = 'first'");
  source->Refresh();  // three rows alike but for Day
  rs().moveTo(1);
  rs().Edit();
  EXPECT_TRUE(rs().editPending());
  EXPECT_FALSE(rs().addPending());
  EXPECT_EQ(rs().field("day"), "Tuesday") << "the row in edit shows its stored values";
  type(phone, "999");
  rs().setField("Done", "Yes");
  EXPECT_EQ(rs().field("done"), "Yes");
  rs().Update();
  EXPECT_EQ(table("Phone"), (QStringList{"111", "999", "111"}));
  // Cy's row was already Yes, so only the middle value shows the write.
  EXPECT_EQ(table("Done"), (QStringList{"No", "Yes", "Yes"}));
  EXPECT_EQ(table("Day"), (QStringList{"Monday", "Tuesday", "Friday"}));
  EXPECT_EQ(rs().RecordCount(), 3);
  EXPECT_EQ(rs().currentIndex(), 1);
  EXPECT_EQ(phone->text(), "999");
}

TEST_F(Appointments, UpdateWithNothingPendingWritesNothing) {
  // With no Edit or AddNew, both the typed phone and the set value are dropped by Update.
  type(phone, "typed while browsing");
  rs().setField("Phone", "ignored");
  rs().Update();
  EXPECT_EQ(table("Phone"), (QStringList{"111", "222", "333"}));
  EXPECT_EQ(rs().RecordCount(), 3);
}

TEST_F(Appointments, TextTypedWhileBrowsingIsDroppedWhenTheViewMovesOn) {
  type(phone, "not kept");
  rs().MoveNext();
  // Moving back reloads the box from the stored row, so the typed text is gone.
  rs().MovePrevious();
  EXPECT_EQ(phone->text(), "111");
  EXPECT_EQ(table("Phone"), (QStringList{"111", "222", "333"}));
}

TEST_F(Appointments, EditOrDeleteWithoutACurrentRowDoesNothing) {
  // MovePrevious from the first row leaves no current row, so Edit has nothing to start on and
  // Delete nothing to remove.
  rs().MovePrevious();
  ASSERT_TRUE(rs().BOF());
  rs().Edit();
  EXPECT_FALSE(rs().editPending());
  rs().Delete();
  EXPECT_EQ(db.count("calls"), 3);
}

TEST_F(Appointments, PendingEditSurvivesEveryChangeOfTheView) {
  for (Change c : kChanges) {
    SCOPED_TRACE(nameOf(c));
    // Each pass restores the full table and row Bob, so the changes run independently of one
    // another.
    source->setRecordSource(QStringLiteral("calls"));
    source->Refresh();
    rs().moveTo(1);  // Bob
    rs().Edit();
    type(phone, "typed");
    change(source, c);
    EXPECT_EQ(phone->text(), "typed") << "the boxes keep what the user typed";
    EXPECT_EQ(customer->text(), "Bob");
    EXPECT_EQ(rs().field("Customer Name"), "Bob") << "field() still reads the row in edit";
    rs().Update();
    EXPECT_FALSE(rs().editPending());
    EXPECT_EQ(table("Phone"), (QStringList{"111", "typed", "333"}));
    EXPECT_EQ(table("Customer Name"), (QStringList{"Ann", "Bob", "Cy"}));
    // A move or new record source can leave no current row after Update. The box must then be
    // empty; otherwise it matches the current row's phone.
    const QString now = rs().hasCurrentRow() ? rs().field("Phone") : QString();
    EXPECT_EQ(phone->text(), now) << "after Update the boxes show the current row again";
    // Restores Bob's phone so the next pass starts from the seeded table.
    db.exec("UPDATE calls SET Phone = '222' WHERE [Customer Name] = 'Bob'");
  }
}

TEST_F(Appointments, PendingAddSurvivesEveryChangeOfTheView) {
  // rows tracks the table's size. Each pass types "New <rows>" and expects one more row: the first
  // pass types "New 3" and leaves 4 rows.
  int rows = 3;
  for (Change c : kChanges) {
    SCOPED_TRACE(nameOf(c));
    source->setRecordSource(QStringLiteral("calls"));
    source->Refresh();
    rs().AddNew();
    type(customer, QStringLiteral("New %1").arg(rows));
    change(source, c);
    EXPECT_EQ(customer->text(), QStringLiteral("New %1").arg(rows));
    EXPECT_EQ(phone->text(), "") << "the boxes still show the new row, not the view's";
    rs().Update();
    ++rows;
    EXPECT_EQ(db.count("calls"), rows) << "exactly one row is added";
    EXPECT_EQ(table("Customer Name").last(), QStringLiteral("New %1").arg(rows - 1));
    // The seeded rows keep their order and names ahead of the appended ones.
    EXPECT_EQ(table("Customer Name").mid(0, 3), (QStringList{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(rs().field("Customer Name"), QStringLiteral("New %1").arg(rows - 1))
        << "the new row joins the view in force and is current";
  }
}

TEST_F(Appointments, UpdateOfARowDeletedMeanwhileChangesNothing) {
  rs().moveTo(1);
  rs().Edit();
  type(phone, "lost");
  // The pending row leaves the table while the typed text stays in the box. Update then finds no
  // row to write and must not insert it again.
  change(source, Change::DeleteCurrent);
  EXPECT_EQ(phone->text(), "lost");
  rs().Update();
  EXPECT_FALSE(rs().editPending());
  EXPECT_EQ(table("Customer Name"), (QStringList{"Ann", "Cy"}));
  EXPECT_EQ(table("Phone"), (QStringList{"111", "333"}));

  // The same when another data source removed it.
  rs().MoveFirst();
  rs().Edit();
  DataSource other(QStringLiteral("Data1"), QStringLiteral("calls"), nullptr);
  other.setDatabaseName(db.path());
  // The lower-case 'ann' parameter is expected to match Ann's row, since only Cy is left
  // afterwards. The Update that follows finds Ann's row gone.
  other.Execute(QStringLiteral("DELETE FROM calls WHERE [customer name] = ?"), {"ann"});
  rs().Update();
  EXPECT_EQ(table("Customer Name"), (QStringList{"Cy"}));
}

TEST_F(Appointments, DeletingAnotherRowDuringAnEditLeavesTheRowInEdit) {
  // Deleting Ann shifts Cy's view index from 2 to 1. The Update must still land on Cy, giving Bob
  // and Cyrus.
  rs().moveTo(2);
  rs().Edit();
  type(customer, "Cyrus");
  rs().MoveFirst();
  rs().Delete();
  rs().Update();
  EXPECT_EQ(table("Customer Name"), (QStringList{"Bob", "Cyrus"}));
}

TEST_F(Appointments, ANewCycleReplacesAPendingOne) {
  rs().Edit();
  rs().setField("Phone", "dropped");
  // AddNew while an Edit is pending discards the Edit and its set value; only the new row is
  // written.
  rs().AddNew();
  rs().setField("Customer Name", "Only this");
  rs().Update();
  EXPECT_EQ(table("Phone").mid(0, 3), (QStringList{"111", "222", "333"}));
  EXPECT_EQ(table("Customer Name").last(), "Only this");
}

TEST_F(Appointments, AddNewOnAnUnopenedDataSourceOpensIt) {
  QWidget other;
  // The History table starts empty. AddNew is called without open(); Update must both insert and
  // load the view, giving a count of 1.
  auto* history = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), &other);
  history->setDatabaseName(db.path());
  history->recordset().AddNew();
  history->recordset().setField("Invoice", "41");
  history->recordset().Update();
  EXPECT_EQ(db.column("SELECT Invoice FROM History"), (QStringList{"41"}));
  EXPECT_EQ(history->recordset().RecordCount(), 1);
}
