// The record count and File > "&Refresh Grid" of the main window.
#include "appointment_book/edit_fixture.h"
#include "support/main_window.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// %1 takes the employee and %2 the appointment key. Each statement ends in a semicolon, so two
// filled copies can be joined into one exec.
const QString kAddAppointment = QStringLiteral(
    "INSERT INTO calls (Day, Time, Employee, Time_Taken, Done, AppointmentKey) VALUES ('Friday', '1/10/1997 1:00:00 "
    "PM', '%1', '', 'No', '%2');");

}  // namespace

class RecordCount : public AppointmentBook {};

// The count follows the record source in force on the form's own timer: 3 for the whole table, 1
// for Bob, 0 for Nobody, then 3 again.
TEST_F(RecordCount, FollowsTheViewInForceOnItsOwnTimer) {
  const auto count = [this] { return controls(*f).txtRecCount->text(); };
  EXPECT_EQ(waitForText(count, "3"), "3");

  f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Bob"});
  f->Data1->Refresh();
  EXPECT_EQ(waitForText(count, "1"), "1");

  f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Nobody"});
  f->Data1->Refresh();
  EXPECT_EQ(waitForText(count, "0"), "0");

  f->Data1->setRecordSource("calls");
  f->Data1->Refresh();
  EXPECT_EQ(waitForText(count, "3"), "3");
}

// Timer3_Timer is called directly, so the count can be read right after the delete instead of
// being waited for.
TEST_F(RecordCount, CountsADeletedRowAtTheNextTick) {
  pick(1);
  // Bob's row was picked, so the delete takes it and leaves 2.
  click(controls(*f).cmd1Delete);
  f->Timer3_Timer();
  EXPECT_EQ(controls(*f).txtRecCount->text(), "2");
  EXPECT_FALSE(controls(*f).txtRecCount->isEnabled()) << "display only";
}

class RefreshGrid : public AppointmentBook {};

// The row is written straight to the database behind the view. The count therefore stays 3 until
// Refresh Grid runs the source again and shows 4, with Ann current even though Last was pressed
// first.
TEST_F(RefreshGrid, RunsTheWholeTableAgainAndMakesTheFirstRowCurrent) {
  click(controls(*f).cmdLast);
  db().exec(kAddAppointment.arg("Dee", "key-d"));
  f->Timer3_Timer();
  ASSERT_EQ(controls(*f).txtRecCount->text(), "3") << "the view does not see the file until it runs again";
  controls(*f).mnuRefresh->trigger();
  settle();
  f->Timer3_Timer();
  EXPECT_EQ(controls(*f).txtRecCount->text(), "4");
  EXPECT_EQ(view().currentIndex(), 0);
  EXPECT_EQ(f->DBCEmployee->text(), "Ann");
}

// Bob's filtered view holds one row. One row is added for Bob and one for Eve, and Next steps off
// the picked row before the refresh. The refresh must keep the filter, count Bob's two rows and
// make the first one current.
TEST_F(RefreshGrid, KeepsASearchResultFilteredAndTheFlagAndCaptionAsTheyWere) {
  f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Bob"});
  f->Data1->Refresh();
  f->DBGridCalls->setCaption("Search Results");
  settle();
  pick(0);
  db().exec(kAddAppointment.arg("Bob", "key-d") + kAddAppointment.arg("Eve", "key-e"));
  click(controls(*f).cmdNext);
  controls(*f).mnuRefresh->trigger();
  settle();
  EXPECT_EQ(view().RecordCount(), 2) << "both of Bob's, not Eve's";
  EXPECT_EQ(view().currentIndex(), 0);
  EXPECT_EQ(f->Data1->RecordSource(), "Select * From calls Where Employee = ?");
  EXPECT_TRUE(f->DBGridCalls->RecordSelectors());
  EXPECT_EQ(f->DBGridCalls->Caption(), "Search Results");
}

// With an add pending, Refresh Grid does not run the view again. The count ignores the inserted
// row, and the typed address and the "&Update" caption survive.
TEST_F(RefreshGrid, DoesNothingWhileAnAddIsPending) {
  click(controls(*f).cmdNew);
  ASSERT_EQ(controls(*f).cmdNew->text(), "&Update");
  retype(controls(*f).txtAddress, "9 Birch");
  const int before = view().RecordCount();
  db().exec(kAddAppointment.arg("Dee", "key-d"));
  controls(*f).mnuRefresh->trigger();
  settle();
  EXPECT_EQ(view().RecordCount(), before) << "the view was not run again";
  EXPECT_EQ(controls(*f).txtAddress->text(), "9 Birch");
  EXPECT_TRUE(view().addPending());
  EXPECT_EQ(controls(*f).cmdNew->text(), "&Update");
}
