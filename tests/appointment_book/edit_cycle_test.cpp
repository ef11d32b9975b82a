// The edit cycle of the main window: the row-picked precondition, the start,
// the commit and its writes, and a pending edit while the view moves.
#include <functional>

#include "appointment_book/edit_fixture.h"
#include "support/main_window.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// Pairs a name for SCOPED_TRACE with an action on the form, so one loop can drive each row command
// the same way.
struct Command {
  const char* name;
  std::function<void(frmSelvane&)> run;
};

// Each entry acts on a frmSelvane passed in, so the table can live at namespace scope and be
// shared by several tests.
const Command kRowCommands[] = {
    {"Edit button", [](frmSelvane& f) { QTest::mouseClick(controls(f).cmdEdit, Qt::LeftButton); }},
    {"Delete button", [](frmSelvane& f) { QTest::mouseClick(controls(f).cmd1Delete, Qt::LeftButton); }},
    {"Delete Current menu", [](frmSelvane& f) { controls(f).mnuDeleteCurrent->trigger(); }},
};

}  // namespace

class EditCycle : public AppointmentBook {
 protected:
  // These are the nine fields an edit unlocks, in a fixed order that enabledFields and the
  // expected bool lists depend on.
  QList<QWidget*> nineFields() const {
    return {f->DBCEmployee,           controls(*f).txtSTime,   controls(*f).cbSchedDay,
            f->DBCCustomerName,       controls(*f).txtAddress, controls(*f).txtPhone,
            controls(*f).txtComments, controls(*f).txtInvoice, controls(*f).cbDone};
  }
  // Fields enabled, in the order of nineFields() plus txtTimeTaken last.
  QList<bool> enabledFields() const {
    QList<bool> on;
    for (QWidget* w : nineFields()) on << w->isEnabled();
    on << controls(*f).txtTimeTaken->isEnabled();
    return on;
  }
};

// The grid shows a current row from the start, yet with no pick each command must raise only the
// OK-only "Select Record" box. It must leave calls, Overdue, the Edit caption and the row count as
// they were.
TEST_F(EditCycle, RowCommandsBeforeAnyPickShowSelectRecordAndChangeNothing) {
  for (const Command& c : kRowCommands) {
    SCOPED_TRACE(c.name);
    // The snapshots are retaken on each pass, so each command is compared with the state just
    // before it.
    const QStringList calls = rows("calls"), late = rows("Overdue");
    ASSERT_TRUE(view().hasCurrentRow()) << "the grid shows rows, yet nothing is picked";
    Boxes boxes;
    c.run(*f);
    settle();
    EXPECT_EQ(boxes.texts, QStringList{"Select Record"});
    EXPECT_EQ(boxes.titles, QStringList{"Selvane"});
    EXPECT_EQ(boxes.buttons, QList<QStringList>{QStringList{"OK"}});
    EXPECT_EQ(rows("calls"), calls);
    EXPECT_EQ(rows("Overdue"), late);
    EXPECT_EQ(controls(*f).cmdEdit->text(), "&Edit");
    EXPECT_EQ(view().RecordCount(), 3);
  }
}

// A pick followed by Next past the last row leaves RecordSelectors on but the view at EOF. Each
// command must still refuse, so the flag alone does not allow an edit or delete without a current
// row.
TEST_F(EditCycle, RowCommandsWithThePickedRowMovedOffTheViewShowSelectRecord) {
  for (const Command& c : kRowCommands) {
    SCOPED_TRACE(c.name);
    pick(2);
    {
      Boxes silent;  // stepping off the last row says nothing
      click(controls(*f).cmdNext);
      EXPECT_EQ(silent.count(), 0);
    }
    ASSERT_TRUE(view().atEOF());
    ASSERT_TRUE(f->DBGridCalls->RecordSelectors());
    Boxes boxes;
    c.run(*f);
    settle();
    EXPECT_EQ(boxes.texts, QStringList{"Select Record"});
    EXPECT_EQ(controls(*f).cmdEdit->text(), "&Edit");
    // 3 and 4 are the seeded counts. Overdue holds one row more than calls: the unlinked row whose
    // key is NULL.
    EXPECT_EQ(db().count("calls"), 3);
    EXPECT_EQ(db().count("Overdue"), 4);
  }
}

// RecordSelectors starts off. A grid pick both turns it on and moves the current row to the picked
// index.
TEST_F(EditCycle, GridPickTurnsTheFlagOnAndMakesTheRowCurrent) {
  EXPECT_FALSE(f->DBGridCalls->RecordSelectors());
  pick(1);
  EXPECT_TRUE(f->DBGridCalls->RecordSelectors());
  EXPECT_EQ(view().currentIndex(), 1);
  EXPECT_EQ(f->DBCEmployee->text(), "Bob");
}

// Row 1 is Bob's. While the edit is open, only the button now captioned "&Update" stays enabled,
// and txtTimeTaken stays locked while the other nine fields open.
TEST_F(EditCycle, StartUnlocksNineFieldsButNeverTimeTaken) {
  pick(1);
  click(controls(*f).cmdEdit);
  EXPECT_EQ(controls(*f).cmdEdit->text(), "&Update");
  EXPECT_TRUE(controls(*f).cmdEdit->isEnabled());
  EXPECT_FALSE(controls(*f).cmdNew->isEnabled());
  EXPECT_FALSE(controls(*f).cmd1Delete->isEnabled());
  EXPECT_EQ(enabledFields(), (QList<bool>{true, true, true, true, true, true, true, true, true, false}));
  EXPECT_EQ(controls(*f).txtAddress->text(), "2 Oak") << "the fields show the row put in edit";
}

TEST_F(EditCycle, CommitWritesTheRowAndOnlyItsOwnLateRow) {
  // History and CustBase are snapshotted to show that a commit writes only calls and Overdue.
  const QStringList history = rows("History"), directory = rows("CustBase");
  const QString lateA = lateRow("key-a");
  pick(2);
  click(controls(*f).cmdEdit);
  retype(controls(*f).txtSTime, "1/9/1997 4:30:00 PM");
  retype(controls(*f).cbDone, "Yes");
  retype(controls(*f).txtAddress, "3 Pine, rear door");
  retype(controls(*f).txtComments, "call ahead");
  // The second click, on the button now captioned "&Update", commits the edit.
  click(controls(*f).cmdEdit);

  EXPECT_EQ(callField("key-c", "Time"), "1/9/1997 4:30:00 PM");
  EXPECT_EQ(callField("key-c", "Done"), "Yes");
  EXPECT_EQ(callField("key-c", "Address"), "3 Pine, rear door");
  EXPECT_EQ(callField("key-c", "Comments"), "call ahead");
  EXPECT_EQ(callField("key-c", "Time_Taken"), "");
  EXPECT_EQ(callField("key-c", "Employee"), "Cal");
  // C's own late row follows, TimeTaken untouched; B shares C's time and
  // empty time taken, and the stray row shares both, yet neither moves.
  EXPECT_EQ(lateRow("key-c"), "1/9/1997 4:30:00 PM|Yes|");
  EXPECT_EQ(lateRow("key-b"), kTimeBC + "|No|");
  EXPECT_EQ(lateRow("key-a"), lateA);
  // The unlinked late row is found by its NULL key and must still read kTimeBC, No and an empty
  // time taken.
  EXPECT_EQ(db().column("SELECT \"when\"||'|'||Done||'|'||TimeTaken FROM Overdue WHERE AppointmentKey IS NULL"),
            QStringList{kTimeBC + "|No|"});
  EXPECT_EQ(callField("key-b", "Time"), kTimeBC);
  EXPECT_EQ(callField("key-b", "Done"), "No");
  EXPECT_EQ(rows("History"), history);
  EXPECT_EQ(rows("CustBase"), directory);

  // After a commit, New and Delete come back, RecordSelectors goes off and all ten fields lock
  // again.
  EXPECT_EQ(controls(*f).cmdEdit->text(), "&Edit");
  EXPECT_TRUE(controls(*f).cmdNew->isEnabled());
  EXPECT_TRUE(controls(*f).cmd1Delete->isEnabled());
  EXPECT_FALSE(f->DBGridCalls->RecordSelectors());
  EXPECT_EQ(enabledFields(), QList<bool>(10, false));
}

// Ann's row carries 0:45 as time taken. The commit copies it into her own late row, while B and C,
// which share kTimeBC, keep No.
TEST_F(EditCycle, CommitOfAnAppointmentWithItsOwnTimeTakenReachesOnlyThatRow) {
  pick(0);
  ASSERT_EQ(controls(*f).txtTimeTaken->text(), "0:45");
  click(controls(*f).cmdEdit);
  retype(controls(*f).cbDone, "Yes");
  click(controls(*f).cmdEdit);
  EXPECT_EQ(lateRow("key-a"), kTimeA + "|Yes|0:45");
  EXPECT_EQ(lateRow("key-b"), kTimeBC + "|No|");
  EXPECT_EQ(lateRow("key-c"), kTimeBC + "|No|");
  EXPECT_EQ(callField("key-a", "Done"), "Yes");
}

// Edit followed at once by Update still ends the edit and clears the flag, so the third click is
// refused with "Select Record" and nothing unlocks.
TEST_F(EditCycle, FlagIsOffAfterACommitSoTheNextEditNeedsANewPick) {
  pick(1);
  click(controls(*f).cmdEdit);
  click(controls(*f).cmdEdit);
  ASSERT_EQ(controls(*f).cmdEdit->text(), "&Edit");
  Boxes boxes;
  click(controls(*f).cmdEdit);
  EXPECT_EQ(boxes.texts, QStringList{"Select Record"});
  EXPECT_EQ(controls(*f).cmdEdit->text(), "&Edit");
  EXPECT_EQ(enabledFields(), QList<bool>(10, false));
}

// Picking Ann and then pressing Next makes Bob current with the flag still on. The edit takes
// Bob's row, the current one, and Ann's phone 555-0101 is untouched.
TEST_F(EditCycle, APickFollowedByABrowseMoveEditsTheRowThenCurrent) {
  pick(0);
  click(controls(*f).cmdNext);
  ASSERT_EQ(view().currentIndex(), 1);
  click(controls(*f).cmdEdit);
  retype(controls(*f).txtPhone, "555-0199");
  click(controls(*f).cmdEdit);
  EXPECT_EQ(callField("key-b", "Phone"), "555-0199");
  EXPECT_EQ(callField("key-a", "Phone"), "555-0101");
}

// While an edit is pending the view may move or run again; the commit still
// writes the row put in edit, with what the user typed, and its own late row.
TEST_F(EditCycle, CommitWritesTheHeldRowWhateverTheViewDidMeanwhile) {
  struct Move {
    const char* name;
    std::function<void()> run;
  };
  const Move moves[] = {
      {"another row picked", [this] { pick(2); }},
      {"browsed on", [this] { click(controls(*f).cmdFirst); }},
      {"Refresh Grid", [this] { controls(*f).mnuRefresh->trigger(); }},
      {"filtered to another appointment",
       [this] {
         f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Cal"});
         f->Data1->Refresh();
       }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    // Each pass resets Bob's address and done marks in both tables and runs the whole table again,
    // so every move starts from the same state.
    program.db().exec(
        "UPDATE calls SET Address = '2 Oak', Done = 'No' WHERE AppointmentKey = 'key-b';"
        "UPDATE Overdue SET Done = 'No' WHERE AppointmentKey = 'key-b';");
    f->Data1->setRecordSource("calls");
    f->Data1->Refresh();
    // The other rows are snapshotted as address plus done, so the commit can be shown to leave
    // them alone.
    const QStringList othersBefore = db().column("SELECT Address||Done FROM calls WHERE AppointmentKey <> 'key-b'");
    pick(1);
    click(controls(*f).cmdEdit);
    ASSERT_EQ(controls(*f).cmdEdit->text(), "&Update");
    retype(controls(*f).txtAddress, "2 Oak, side gate");
    retype(controls(*f).cbDone, "Yes");
    // The move comes after the typing. The written values must therefore come from the held row
    // and the fields, not from wherever the view now stands, which after the Cal filter no longer
    // shows Bob at all.
    m.run();
    settle();
    EXPECT_EQ(controls(*f).txtAddress->text(), "2 Oak, side gate") << "the fields keep what was typed";
    Boxes boxes;
    click(controls(*f).cmdEdit);
    // No box appears: the commit is not refused even when the view has moved or been run again.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(controls(*f).cmdEdit->text(), "&Edit");
    EXPECT_EQ(callField("key-b", "Address"), "2 Oak, side gate");
    EXPECT_EQ(callField("key-b", "Done"), "Yes");
    // Bob's late row takes Yes, while Cal's, which shares the same time, keeps No.
    EXPECT_EQ(lateRow("key-b"), kTimeBC + "|Yes|");
    EXPECT_EQ(lateRow("key-c"), kTimeBC + "|No|");
    EXPECT_EQ(db().column("SELECT Address||Done FROM calls WHERE AppointmentKey <> 'key-b'"), othersBefore);
    EXPECT_EQ(db().count("calls"), 3);
  }
}

// With an edit pending, both delete entries do nothing and raise no box, even with Yes ready as
// the answer. The edit then still commits what was typed.
TEST_F(EditCycle, DeleteMenuEntriesDoNothingWhileAnEditIsPending) {
  pick(1);
  click(controls(*f).cmdEdit);
  retype(controls(*f).txtComments, "kept");
  const QStringList calls = rows("calls"), late = rows("Overdue");
  Boxes boxes(QStringLiteral("Yes"));
  controls(*f).mnuDeleteCurrent->trigger();
  controls(*f).mnuDeleteAll->trigger();
  settle();
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(rows("calls"), calls);
  EXPECT_EQ(rows("Overdue"), late);
  EXPECT_EQ(controls(*f).cmdEdit->text(), "&Update");
  click(controls(*f).cmdEdit);
  EXPECT_EQ(callField("key-b", "Comments"), "kept");
}

// A row without a link (made before the link existed, or by another tool)
// takes the unlinked late row of its time and done mark as its own, and
// links both; the rows of linked appointments sharing the time stay as
// they were.
TEST_F(EditCycle, ARowWithoutAKeyTakesTheUnlinkedLateRowOfItsTimeAndDone) {
  // Dee's row has no AppointmentKey and the time kTimeBC, which B, C and the unlinked late row all
  // share.
  db().exec("INSERT INTO calls (Day, Time, Employee, Time_Taken, Done) VALUES ('Friday', '" + kTimeBC +
            "', 'Dee', '', 'No');");
  // Refresh Grid runs the table again so that Dee appears as row 3.
  controls(*f).mnuRefresh->trigger();
  settle();
  // linked records every keyed late row before the commit, to show that none of them changes.
  const QStringList linked = db().column(
      "SELECT \"when\" || Done || AppointmentKey FROM Overdue "
      "WHERE AppointmentKey IS NOT NULL ORDER BY rowid");
  pick(3);
  ASSERT_EQ(f->DBCEmployee->text(), "Dee");
  click(controls(*f).cmdEdit);
  retype(controls(*f).cbDone, "Yes");
  click(controls(*f).cmdEdit);
  EXPECT_EQ(db().column("SELECT Done FROM calls WHERE Employee = 'Dee'"), QStringList{"Yes"});
  // The commit gives Dee's row a key, and the late row carrying that key must read kTimeBC and
  // Yes.
  const QString key = db().column("SELECT AppointmentKey FROM calls WHERE Employee = 'Dee'").value(0);
  ASSERT_FALSE(key.isEmpty());
  EXPECT_EQ(db().column("SELECT \"when\" || '|' || Done FROM Overdue WHERE AppointmentKey = '" + key + "'"),
            QStringList{kTimeBC + "|Yes"});
  EXPECT_EQ(db().column("SELECT \"when\" || Done || AppointmentKey FROM Overdue WHERE AppointmentKey IS NOT NULL "
                        "AND AppointmentKey <> '" +
                        key + "' ORDER BY rowid"),
            linked);
  // Overdue still counts 4, so the unlinked row was taken over rather than a new late row written.
  EXPECT_EQ(db().count("Overdue"), 4);
}

// Dee's time matches no late row. Overdue therefore stays as it was, while calls still takes the
// Yes.
TEST_F(EditCycle, ARowWithoutAKeyAndNoLateRowOfItsOwnReachesNone) {
  db().exec(
      "INSERT INTO calls (Day, Time, Employee, Time_Taken, Done) VALUES ('Friday', '2/2/2002 2:00:00 PM', "
      "'Dee', '', 'No');");
  controls(*f).mnuRefresh->trigger();
  settle();
  const QStringList late = rows("Overdue");
  pick(3);
  ASSERT_EQ(f->DBCEmployee->text(), "Dee");
  click(controls(*f).cmdEdit);
  retype(controls(*f).cbDone, "Yes");
  click(controls(*f).cmdEdit);
  EXPECT_EQ(db().column("SELECT Done FROM calls WHERE Employee = 'Dee'"), QStringList{"Yes"});
  EXPECT_EQ(rows("Overdue"), late);
}
