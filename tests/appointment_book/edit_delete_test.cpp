// Delete current (button and menu entry) and delete all on the main window.
#include <functional>

#include "appointment_book/edit_fixture.h"
#include "support/main_window.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// Pairs a trace name with one way of deleting the current row, so each test runs once for each
// control.
struct DeleteControl {
  const char* name;
  std::function<void(frmSelvane&)> run;
};

const DeleteControl kDeleteCurrent[] = {
    {"Delete button", [](frmSelvane& f) { QTest::mouseClick(controls(f).cmd1Delete, Qt::LeftButton); }},
    {"Delete Current menu", [](frmSelvane& f) { controls(f).mnuDeleteCurrent->trigger(); }},
};

}  // namespace

class DeleteCurrent : public AppointmentBook {
 protected:
  void remove(const DeleteControl& c) {
    Boxes boxes;
    c.run(*f);
    settle();
    // Every box raised during the delete is counted, so any question or report fails the test.
    EXPECT_EQ(boxes.count(), 0) << "delete current asks nothing and reports nothing";
  }
};

TEST_F(DeleteCurrent, RemovesThePickedRowAndOnlyItsOwnLateRowThenShowsThePreviousRow) {
  for (const DeleteControl& c : kDeleteCurrent) {
    SCOPED_TRACE(c.name);
    // Each pass empties and reseeds both tables and runs the view again, so the second control
    // meets the same three rows as the first.
    db().exec("DELETE FROM calls; DELETE FROM Overdue;");
    seedAppointments();
    controls(*f).mnuRefresh->trigger();
    settle();
    const QStringList history = rows("History"), directory = rows("CustBase");
    // Row 2 is Cal's, at the shared time kTimeBC.
    pick(2);
    remove(c);
    // C shares its time with B and with the stray late row; only C's goes.
    EXPECT_EQ(callField("key-c", "Day"), "<gone>");
    EXPECT_EQ(lateRow("key-c"), "");
    EXPECT_EQ(lateRow("key-b"), kTimeBC + "|No|");
    EXPECT_EQ(db().count("Overdue"), 3);
    EXPECT_EQ(db().count("calls"), 2);
    EXPECT_EQ(rows("History"), history);
    EXPECT_EQ(rows("CustBase"), directory);

    EXPECT_FALSE(f->DBGridCalls->RecordSelectors());
    EXPECT_EQ(view().RecordCount(), 2);
    // With Cal gone, two rows remain and index 1, Bob's row before the deleted one, is current.
    // Its time and invoice 12 fill the fields.
    EXPECT_EQ(view().currentIndex(), 1);
    EXPECT_EQ(f->DBCEmployee->text(), "Bob");
    EXPECT_EQ(controls(*f).txtSTime->text(), kTimeBC);
    EXPECT_EQ(controls(*f).txtInvoice->text(), "12");
    EXPECT_EQ(controls(*f).cmdEdit->text(), "&Edit");
    EXPECT_TRUE(controls(*f).cmdNew->isEnabled());
    EXPECT_TRUE(controls(*f).cmd1Delete->isEnabled());
  }
}

TEST_F(DeleteCurrent, DeletingTheFirstRowLeavesNoCurrentRowAndTheFlagOff) {
  for (const DeleteControl& c : kDeleteCurrent) {
    SCOPED_TRACE(c.name);
    // The first pass deletes Ann and the second, after this refresh, deletes Bob, so Cal's row and
    // late row are left at the end.
    controls(*f).mnuRefresh->trigger();
    pick(0);
    // The key is read from the view before the delete, since the row and its late row are gone
    // afterwards.
    const QString key = view().field("AppointmentKey");
    const int before = db().count("calls");
    remove(c);
    EXPECT_EQ(db().count("calls"), before - 1);
    EXPECT_EQ(lateRow(key), "");
    // There is no row before the first one, so the view is left at BOF with no current row.
    EXPECT_FALSE(view().hasCurrentRow());
    EXPECT_TRUE(view().BOF());
    EXPECT_FALSE(f->DBGridCalls->RecordSelectors());

    // With no current row, Edit and then the same delete control each raise "Select Record", and
    // the count stays one below where it started.
    Boxes boxes;
    click(controls(*f).cmdEdit);
    c.run(*f);
    settle();
    EXPECT_EQ(boxes.texts, (QStringList{"Select Record", "Select Record"}));
    EXPECT_EQ(db().count("calls"), before - 1);
  }
  EXPECT_EQ(callField("key-c", "Day"), "Wensday");
  EXPECT_EQ(lateRow("key-c"), kTimeBC + "|No|");
}

TEST_F(DeleteCurrent, DeletingTheOnlyRowOfAFilteredViewLeavesItEmpty) {
  // The Bob filter leaves one row. Deleting it empties the view, leaving BOF and EOF at once,
  // while Cal's late row at the same time survives.
  f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Bob"});
  f->Data1->Refresh();
  settle();
  pick(0);
  ASSERT_EQ(f->DBCEmployee->text(), "Bob");
  remove(kDeleteCurrent[0]);
  EXPECT_EQ(view().RecordCount(), 0);
  EXPECT_TRUE(view().BOF());
  EXPECT_TRUE(view().atEOF());
  EXPECT_EQ(callField("key-b", "Day"), "<gone>");
  EXPECT_EQ(lateRow("key-b"), "");
  EXPECT_EQ(lateRow("key-c"), kTimeBC + "|No|");
  EXPECT_EQ(db().count("calls"), 2);
}

TEST_F(DeleteCurrent, EmptiesEightFieldsOfTheDisplayWithoutWritingThem) {
  // Deleting the first row leaves nothing to show afterwards, so what the
  // fields hold is what the delete itself left there.
  pick(1);
  pick(0);
  remove(kDeleteCurrent[0]);
  for (QWidget* w :
       QList<QWidget*>{f->DBCEmployee, controls(*f).txtTimeTaken, controls(*f).txtSTime, controls(*f).cbSchedDay,
                       f->DBCCustomerName, controls(*f).txtAddress, controls(*f).txtPhone, controls(*f).txtComments}) {
    SCOPED_TRACE(w->objectName().toStdString());
    // Each widget kind keeps its text in a different property: plainText for QPlainTextEdit,
    // currentText for combo boxes, and text for the rest.
    const QVariant text = w->property(qobject_cast<QPlainTextEdit*>(w) ? "plainText"
                                      : w->inherits("QComboBox")       ? "currentText"
                                                                       : "text");
    EXPECT_EQ(text.toString(), "");
  }
  // Bob and Cal remain unchanged in calls, so clearing the fields wrote nothing to the rows that
  // were left.
  EXPECT_EQ(db().column("SELECT Employee FROM calls ORDER BY rowid"), (QStringList{"Bob", "Cal"}));
}

class DeleteAll : public AppointmentBook {};

// Whichever answer is given, both tables keep their seeded counts of 3 and 4.
TEST_F(DeleteAll, OnAFilteredViewWithoutRowsReportsNoRecordsAndDeletesNothing) {
  for (const char* answer : {"OK", "Cancel"}) {
    SCOPED_TRACE(answer);
    f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Nobody"});
    f->Data1->Refresh();
    settle();
    Boxes boxes(QString::fromLatin1(answer));
    controls(*f).mnuDeleteAll->trigger();
    settle();
    EXPECT_EQ(boxes.texts, QStringList{"There Are No Records On File"});
    EXPECT_EQ(boxes.buttons, QList<QStringList>{(QStringList{"OK", "Cancel"})});
    EXPECT_EQ(db().count("calls"), 3);
    EXPECT_EQ(db().count("Overdue"), 4);
  }
}

// Answering No keeps the tables, the view, current index 1 and the flag. This box offers "&Yes"
// and "&No" instead of OK and Cancel.
TEST_F(DeleteAll, AnsweredNoChangesNothing) {
  pick(1);
  const QStringList calls = rows("calls"), late = rows("Overdue");
  Boxes boxes(QStringLiteral("No"));
  controls(*f).mnuDeleteAll->trigger();
  settle();
  EXPECT_EQ(boxes.texts, QStringList{"Delete All Records?"});
  EXPECT_EQ(boxes.titles, QStringList{"Selvane"});
  EXPECT_EQ(boxes.buttons, QList<QStringList>{(QStringList{"&Yes", "&No"})});
  EXPECT_EQ(rows("calls"), calls);
  EXPECT_EQ(rows("Overdue"), late);
  EXPECT_EQ(view().RecordCount(), 3);
  EXPECT_EQ(view().currentIndex(), 1);
  EXPECT_TRUE(f->DBGridCalls->RecordSelectors());
}

// The view is filtered to Ann, yet Yes empties every row of calls and Overdue. History, CustBase,
// the record source, the caption and the flag stay as they were.
TEST_F(DeleteAll, AnsweredYesOnASearchResultEmptiesBothWholeTablesAndNothingElse) {
  const QStringList history = rows("History"), directory = rows("CustBase");
  f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Ann"});
  f->Data1->Refresh();
  f->DBGridCalls->setCaption("Search Results");
  settle();
  pick(0);
  Boxes boxes(QStringLiteral("Yes"));
  controls(*f).mnuDeleteAll->trigger();
  settle();
  EXPECT_EQ(boxes.texts, QStringList{"Delete All Records?"});
  EXPECT_EQ(db().count("calls"), 0);
  EXPECT_EQ(db().count("Overdue"), 0) << "the stray late row too";
  EXPECT_EQ(rows("History"), history);
  EXPECT_EQ(rows("CustBase"), directory);
  EXPECT_EQ(view().RecordCount(), 0);
  EXPECT_EQ(f->Data1->RecordSource(), "Select * From calls Where Employee = ?");
  EXPECT_EQ(f->DBGridCalls->Caption(), "Search Results");
  EXPECT_TRUE(f->DBGridCalls->RecordSelectors());
  EXPECT_EQ(controls(*f).cmdEdit->text(), "&Edit");
  EXPECT_TRUE(controls(*f).cmdNew->isEnabled());

  // Then the view is empty, and a second try says so.
  boxes.answerWith(QStringLiteral("OK"));
  controls(*f).mnuDeleteAll->trigger();
  settle();
  EXPECT_EQ(boxes.texts.value(1), "There Are No Records On File");
}

// While an add is pending, both delete entries are ignored. The add then commits as a fourth row
// in calls with a fifth late row.
TEST_F(DeleteAll, DeleteMenuEntriesDoNothingWhileAnAddIsPending) {
  click(controls(*f).cmdNew);
  ASSERT_EQ(controls(*f).cmdNew->text(), "&Update");
  retype(f->DBCEmployee, "Dee");
  const QStringList calls = rows("calls"), late = rows("Overdue");
  Boxes boxes(QStringLiteral("Yes"));
  controls(*f).mnuDeleteCurrent->trigger();
  controls(*f).mnuDeleteAll->trigger();
  settle();
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(rows("calls"), calls);
  EXPECT_EQ(rows("Overdue"), late);
  click(controls(*f).cmdNew);
  EXPECT_EQ(controls(*f).cmdNew->text(), "&Add New");
  EXPECT_EQ(db().column("SELECT Employee FROM calls ORDER BY rowid"), (QStringList{"Ann", "Bob", "Cal", "Dee"}));
  EXPECT_EQ(db().count("Overdue"), 5);
}

// Two appointments added through the window with the same time and the
// same empty time taken: each edit and delete still reaches only the late
// row that its own add wrote.
class AddedAppointments : public AppointmentBook {
 protected:
  // Adds one appointment through the window at a shared time with No and no time taken. The ASSERT
  // checks that the add has ended.
  void add(const QString& employee) {
    click(controls(*f).cmdNew);
    retype(f->DBCEmployee, employee);
    retype(controls(*f).txtSTime, "2/3/1997 10:00:00 AM");
    retype(controls(*f).cbDone, "No");
    click(controls(*f).cmdNew);
    ASSERT_EQ(controls(*f).cmdNew->text(), "&Add New");
  }
  QString keyOf(const QString& employee) {
    // Returns the key the add gave the employee's row, or an empty string when no such row exists.
    return db().column("SELECT AppointmentKey FROM calls WHERE Employee = '" + employee + "'").value(0);
  }
};

TEST_F(AddedAppointments, EditAndDeleteReachOnlyTheirOwnLateRows) {
  // Both tables are emptied, so the only rows are the two added below.
  db().exec("DELETE FROM calls; DELETE FROM Overdue;");
  controls(*f).mnuRefresh->trigger();
  settle();
  add("Gus");
  add("Hal");
  const QString gus = keyOf("Gus"), hal = keyOf("Hal");
  ASSERT_FALSE(gus.isEmpty());
  ASSERT_NE(gus, hal);
  ASSERT_EQ(lateRow(gus), "2/3/1997 10:00:00 AM|No|");
  ASSERT_EQ(lateRow(hal), "2/3/1997 10:00:00 AM|No|");
  const QStringList history = rows("History");

  // Refresh Grid runs the view again so both added rows can be picked, Gus at index 0 and Hal at
  // index 1.
  controls(*f).mnuRefresh->trigger();
  settle();
  pick(1);
  ASSERT_EQ(f->DBCEmployee->text(), "Hal");
  click(controls(*f).cmdEdit);
  retype(controls(*f).cbDone, "Yes");
  click(controls(*f).cmdEdit);
  EXPECT_EQ(lateRow(hal), "2/3/1997 10:00:00 AM|Yes|");
  EXPECT_EQ(lateRow(gus), "2/3/1997 10:00:00 AM|No|");

  pick(0);
  ASSERT_EQ(f->DBCEmployee->text(), "Gus");
  // Deleting Gus removes only the late row with his key, though Hal's late row has the same time.
  click(controls(*f).cmd1Delete);
  EXPECT_EQ(lateRow(gus), "");
  EXPECT_EQ(lateRow(hal), "2/3/1997 10:00:00 AM|Yes|");
  EXPECT_EQ(db().column("SELECT Employee FROM calls"), QStringList{"Hal"});
  EXPECT_EQ(rows("History"), history);
}
