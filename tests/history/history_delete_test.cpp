// Delete > "&Delete Current" and Delete > "Delete &All" of the history
// window: the picked row itself and nothing else, the row-picked flag, the
// whole table whatever the view, and the other tables left alone.
#include "history_driver.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// The history grid's caption while a search is in force.
const QString kSearchCaption = "<<<<RETURNED SEARCH RESULTS>>>>";

// SetUp runs before every test, so each starts with invoices 1 to 4 in that stored order.
class HistoryDelete : public HistoryDriver {
 protected:
  // Three rows share their time, as appointments taken at the same moment.
  void SetUp() override {
    // The first three rows share one time, so a delete that picked rows by time would take more
    // than one; DeletePicked checks that only the picked row goes.
    seed("Wilson", "1", "3/5/2031 8:30:00 AM");
    seed("Dawson", "2", "3/5/2031 8:30:00 AM");
    seed("Wilma", "3", "3/5/2031 8:30:00 AM");
    seed("Bill", "4", "3/6/2031 9:00:00 AM");
  }
  // The other tables, which no delete of this window may touch.
  void seedOthers() {
    // One call runs three statements, one row each in calls, Overdue and CustBase; "when" is
    // quoted as a column name.
    program.db().exec(
        "INSERT INTO calls (Day, [Customer Name], Invoice, Done) VALUES ('Monday', 'Wilson', '1', 'No');"
        "INSERT INTO Overdue (\"when\", Done, TimeTaken) VALUES ('3/5/2031 8:30:00 AM', 'No', 'x');"
        "INSERT INTO CustBase (Name) VALUES ('Wilson');");
  }
  // Each of the other tables must still hold its one row.
  void expectOthersUntouched() {
    EXPECT_EQ(program.db().count("calls"), 1);
    EXPECT_EQ(program.db().count("Overdue"), 1);
    EXPECT_EQ(program.db().count("CustBase"), 1);
  }
};

// --- delete current ---

TEST_F(HistoryDelete, CurrentWithoutAPickAsksForOne) {
  // Without a pick, Delete Current only shows "Select Record" and deletes nothing.
  open();
  MessageBoxAnswerer answer("OK");
  menu("mnuDeleteCurrent");
  EXPECT_EQ(answer.texts, QStringList{"Select Record"});
  EXPECT_EQ(answer.titles, QStringList{"Selvane"});
  // value(0) gives an empty list when no box was shown, so the check fails instead of reading past
  // the end.
  EXPECT_EQ(answer.buttons.value(0), QStringList{"OK"});
  EXPECT_EQ(storedInvoices(), (QStringList{"1", "2", "3", "4"}));
}

// The grid row to pick and the invoices expected to remain, in stored order.
struct PickCase {
  int row;
  QStringList left;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << "row " << c.row; }

class DeletePicked : public HistoryDelete, public ::testing::WithParamInterface<PickCase> {};

TEST_P(DeletePicked, RemovesOnlyThePickedRowAmongRowsOfTheSameTime) {
  seedOthers();
  open();
  pickRow(GetParam().row);
  ASSERT_TRUE(picked());
  MessageBoxAnswerer answer("OK");

  menu("mnuDeleteCurrent");

  // With a row picked no box is shown: the delete happens without asking.
  EXPECT_EQ(answer.count(), 0);
  EXPECT_EQ(storedInvoices(), GetParam().left);
  EXPECT_EQ(shownInvoices(), GetParam().left);
  EXPECT_FALSE(picked());
  // After the delete the grid's caption is empty and the flag is off.
  EXPECT_EQ(caption(), "");
  expectOthersUntouched();
  // Polls the record count box until it reads "3" and compares its last text.
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("3")), QString("3"));

  // The flag is off until the next pick.
  menu("mnuDeleteCurrent");
  EXPECT_EQ(answer.texts, QStringList{"Select Record"});
  EXPECT_EQ(storedInvoices(), GetParam().left);
}

// Each of the four rows is picked once, the three that share a time among them.
INSTANTIATE_TEST_SUITE_P(Rows, DeletePicked,
                         ::testing::Values(PickCase{0, {"2", "3", "4"}}, PickCase{1, {"1", "3", "4"}},
                                           PickCase{2, {"1", "2", "4"}}, PickCase{3, {"1", "2", "3"}}));

// Refresh keeps the flag on but moves back to the first row, so invoice 1 goes, not invoice 3 from
// the row picked.
TEST_F(HistoryDelete, CurrentAfterRefreshDeletesTheFirstRowOfTheView) {
  open();
  pickRow(2);
  click("cmdRefresh");
  ASSERT_TRUE(picked());
  menu("mnuDeleteCurrent");
  EXPECT_EQ(storedInvoices(), (QStringList{"2", "3", "4"}));
}

// "Wil*" finds Wilson and Wilma, invoices 1 and 3; picking row 1 deletes 3, the search runs again
// to show only 1, and its caption stays.
TEST_F(HistoryDelete, CurrentOnASearchKeepsTheSearch) {
  open();
  search("OptByName", "Wil*");
  ASSERT_EQ(shownInvoices(), (QStringList{"1", "3"}));
  pickRow(1);

  menu("mnuDeleteCurrent");

  EXPECT_EQ(storedInvoices(), (QStringList{"1", "2", "4"}));
  EXPECT_EQ(shownInvoices(), QStringList{"1"});
  EXPECT_EQ(caption(), kSearchCaption);
}

// The flag stays on, but a search that found nothing leaves no row to delete.
TEST_F(HistoryDelete, CurrentWithAnEmptyViewAsksForARow) {
  // The flag is on from the earlier pick, but the search leaves no current row, so the user is
  // asked for one.
  open();
  pickRow(0);
  search("OptByName", "Nobody");
  ASSERT_TRUE(picked());
  ASSERT_EQ(shownInvoices(), QStringList{});
  MessageBoxAnswerer answer("OK");
  menu("mnuDeleteCurrent");
  EXPECT_EQ(answer.texts, QStringList{"Select Record"});
  EXPECT_EQ(storedInvoices(), (QStringList{"1", "2", "3", "4"}));
}

// Past the last row with the navigation bar there is no current row.
TEST_F(HistoryDelete, CurrentPastTheLastRowAsksForARow) {
  open();
  pickRow(3);
  // Moving past the last row leaves the recordset at EOF with no current row.
  window()->Data1->recordset().MoveNext();
  ASSERT_TRUE(window()->Data1->recordset().atEOF());
  MessageBoxAnswerer answer("OK");
  menu("mnuDeleteCurrent");
  EXPECT_EQ(answer.texts, QStringList{"Select Record"});
  EXPECT_EQ(program.db().count("History"), 4);
}

// --- delete all ---

TEST_F(HistoryDelete, AllOnASearchEmptiesTheWholeTable) {
  // Delete All empties History although the view shows only Dawson's row; the other tables stay as
  // they were.
  seedOthers();
  open();
  search("OptByName", "Daw*");
  pickRow(0);
  MessageBoxAnswerer answer("Yes");

  menu("mnuDeleteAll");

  EXPECT_EQ(answer.texts, QStringList{"Delete All Records?"});
  // A Yes/No question, each button with its mnemonic.
  EXPECT_EQ(answer.buttons.value(0), (QStringList{"&Yes", "&No"}));
  EXPECT_EQ(answer.titles, QStringList{"Selvane"});
  EXPECT_EQ(program.db().count("History"), 0);
  EXPECT_EQ(shownInvoices(), QStringList{});
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("0")), QString("0"));
  // The search, its caption and the flag stay.
  EXPECT_EQ(caption(), kSearchCaption);
  EXPECT_TRUE(picked());
  // seed with no time given leaves the time empty; after Refresh only "Dawn" shows because the
  // "Daw*" search is still in force.
  seed("Dawn", "9");
  seed("Anna", "10");
  click("cmdRefresh");
  EXPECT_EQ(shownInvoices(), QStringList{"9"});
  expectOthersUntouched();
}

// Answering No leaves both the table and the view as they were.
TEST_F(HistoryDelete, AllAnsweredNoChangesNothing) {
  open();
  MessageBoxAnswerer answer("No");
  menu("mnuDeleteAll");
  EXPECT_EQ(answer.texts, QStringList{"Delete All Records?"});
  EXPECT_EQ(storedInvoices(), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "2", "3", "4"}));
}

// A label, whether History is emptied first or a search is made to find nothing, and the button to
// answer with.
struct EmptyCase {
  const char* what;
  bool emptyTable;  // otherwise a search that finds nothing
  const char* button;
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.what; }

class DeleteAllEmpty : public HistoryDelete, public ::testing::WithParamInterface<EmptyCase> {};

// Either empty view gets "There Are No Records On File" with OK and Cancel, and neither answer
// deletes anything. The seeded rows have an empty day, so the "Sunday" search finds none of them
// and all four rows remain.
TEST_P(DeleteAllEmpty, RefusesWithAnEmptyView) {
  if (GetParam().emptyTable) program.db().exec("DELETE FROM History");
  open();
  if (!GetParam().emptyTable) search("optByDay", "Sunday");
  MessageBoxAnswerer answer(GetParam().button);

  menu("mnuDeleteAll");

  EXPECT_EQ(answer.texts, QStringList{"There Are No Records On File"});
  EXPECT_EQ(answer.buttons.value(0), (QStringList{"OK", "Cancel"}));
  EXPECT_EQ(program.db().count("History"), GetParam().emptyTable ? 0 : 4);
}

// Both empty views, each answered with OK and with Cancel.
INSTANTIATE_TEST_SUITE_P(Views, DeleteAllEmpty,
                         ::testing::Values(EmptyCase{"empty table, OK", true, "OK"},
                                           EmptyCase{"empty table, Cancel", true, "Cancel"},
                                           EmptyCase{"search found nothing, OK", false, "OK"},
                                           EmptyCase{"search found nothing, Cancel", false, "Cancel"}));

}  // namespace
