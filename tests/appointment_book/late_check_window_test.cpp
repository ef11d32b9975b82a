// The late-check window: its layout, "&Proceed" listing the late
// appointments in the main grid, "&Cancel" restoring the whole schedule, and
// its close box leaving the main grid alone.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "platform/beep.h"
#include "platform/engine/clock.h"
#include "platform/engine/general_date.h"
#include "platform/program_folder.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "support/main_window.h"
#include "support/program.h"
#include "support/seams.h"
#include "support/ui.h"

namespace selvane {
namespace {

using test::controls;
using test::FixedTimeAndBeeps;
using test::quoted;
using test::tickLateMonitor;

// The moment the clock reports for every test here; seeded times are offsets from it in minutes,
// so a negative offset is already passed when the late check runs.
const QDateTime kNow(QDate(2025, 1, 14), QTime(9, 15, 0));
// Captions compared as exact texts with the main grid's caption, so every bracket and space
// counts.
const QString kLateCaption = "<<<<<THESE APPOINTMENTS ARE LATE>>>>>";
const QString kSearchCaption = "<<<<RETURNED SEARCH RESULTS>>>>";
// Colours as the grid's BackColor returns them, compared as plain integers rather than as QColor
// values.
constexpr int kRed = 0x0000FF;
constexpr int kWhite = 0xFFFFFF;

// Turns an offset in minutes into the stored time text through GeneralDate::format; timeAt(-30) is
// the text for kNow less 1800 seconds.
QString timeAt(int minutes) { return GeneralDate::format(kNow.addSecs(minutes * 60)); }

// Each test builds its own rows before p.start(), so the main window's first load already sees
// them.
class LateCheck : public ::testing::Test {
 protected:
  // Declared before p, so the pinned clock and the beep counter are built before the program and
  // outlive it; beeps counts only what this test made.
  FixedTimeAndBeeps seams{kNow};

  // One appointment `minutes` from now, with Time_Taken two hours earlier; Done is stored exactly
  // as given, so its case and the empty text can be tried.
  void seedCall(const QString& invoice, int minutes, const QString& done, const QString& key = "") {
    p.db().exec(
        QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Comments, Done, Invoice, "
                       "Time_Taken, AppointmentKey) VALUES ('Friday', %1, 'Ann', 'Cole', 'fix sink', %2, %3, "
                       "%4, %5)")
            .arg(quoted(timeAt(minutes)), quoted(done), quoted(invoice), quoted(timeAt(minutes - 120)), quoted(key)));
  }
  // A late-monitor row with the same time shape as seedCall, tied to an appointment only through
  // key.
  void seedOverdue(int minutes, const QString& done, const QString& key) {
    p.db().exec(
        QStringLiteral("INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES (%1, %2, %3, %4)")
            .arg(quoted(timeAt(minutes)), quoted(done), quoted(timeAt(minutes - 120)), quoted(key)));
  }

  // Opens the window from the main window's menu, as the user does.
  QWidget* openWindow() {
    // Triggered through the menu action and then settled, so the window is shown and loaded before
    // it is looked up by name.
    controls(main()).mnuCheckForOverDue->trigger();
    test::settle();
    QWidget* w = test::findWindow("frmckforLate");
    // EXPECT rather than ASSERT because gtest's ASSERT cannot return from a function that returns
    // a value; callers that need the window assert on the null themselves.
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(w && w->isVisible());
    return w;
  }
  void click(const QString& button) {
    // An ASSERT here returns only from this helper: the failure is recorded, but the calling test
    // goes on.
    auto* b = test::findControl<QPushButton>("frmckforLate", button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    test::settle();
  }
  // Opens the window, or brings it up again if it is already open, and presses "&Proceed".
  void proceed() {
    openWindow();
    click("cdmCheck");
  }

  // Valid only after p.start(); every test that calls it starts the program first.
  frmSelvane& main() { return p.main(); }

  // Invoices in the main view, sorted.
  QStringList viewInvoices() { return test::sortedFieldOfView(*main().Data1, "Invoice"); }

  test::Program p;
};

TEST_F(LateCheck, LayoutAndHiddenLateMonitorSource) {
  p.start();
  QWidget* w = openWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "CHECK FOR ALL LATE APPOINTMENTS");

  auto* label = w->findChild<QLabel*>("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(),
            "This Procedure will Return all  Late Appointments, If You wish You may edit or delete the results.");

  struct Place {
    const char* name;
    QRect rect;
  };
  // Expected places are given in twips through twipsRect; "&Proceed" at 1440 and "&Cancel" at 2400
  // twips from the left share one row and one size.
  for (const Place& c :
       {Place{"Label1", twipsRect(600, 120, 3615, 495)}, Place{"cdmCheck", twipsRect(1440, 720, 855, 375)},
        Place{"cmdExit", twipsRect(2400, 720, 855, 375)}}) {
    auto* control = w->findChild<QWidget*>(c.name);
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->geometry(), c.rect) << c.name;
    EXPECT_TRUE(control->isVisible()) << c.name;
  }
  EXPECT_EQ(w->findChild<QPushButton*>("cdmCheck")->text(), "&Proceed");
  EXPECT_EQ(w->findChild<QPushButton*>("cmdExit")->text(), "&Cancel");

  // Tab order among what the user can reach: "&Proceed", then "&Cancel".
  QStringList tabOrder;
  // Walks the focus chain from the window round to itself; the cap of 50 ends the walk if the
  // chain never comes back to w.
  QWidget* next = w->nextInFocusChain();
  while (next != w && tabOrder.size() < 50) {
    // Only widgets that take Tab focus and are visible and enabled count, so the label and the
    // hidden grid drop out.
    if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(w) && next->isEnabled())
      tabOrder << next->objectName();
    next = next->nextInFocusChain();
  }
  EXPECT_EQ(tabOrder, QStringList({"cdmCheck", "cmdExit"}));

  auto* grid = w->findChild<BoundGrid*>("DBGrid1");
  ASSERT_NE(grid, nullptr);
  // The grid stays hidden, yet it is bound to dbLate over the Overdue table, and its headers must
  // be exactly the three late-monitor columns.
  EXPECT_FALSE(grid->isVisibleTo(w));
  auto* lateSource = w->findChild<DataSource*>("dbLate");
  ASSERT_NE(lateSource, nullptr);
  EXPECT_EQ(grid->dataSource(), lateSource);
  EXPECT_EQ(lateSource->RecordSource(), "Overdue");
  EXPECT_EQ(lateSource->DatabaseName(), ProgramFolder::databasePath());
  QAbstractItemModel* model = grid->table()->model();
  ASSERT_NE(model, nullptr);
  QStringList headers;
  for (int i = 0; i < model->columnCount(); ++i) headers << model->headerData(i, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"when", "Done", "TimeTaken"}));
}

TEST_F(LateCheck, ProceedListsOnlyPassedAppointmentsNotDoneInRed) {
  // Invoices 1 to 3 are passed with Done "No" in three different cases; 4 is done, 5 and 7 are
  // still ahead and 6 has an empty Done, so only 1, 2 and 3 may be listed.
  seedCall("1", -30, "No");
  seedCall("2", -60 * 24 * 3, "no");
  seedCall("3", -1, "NO");
  seedCall("4", -30, "Yes");
  seedCall("5", 30, "No");
  seedCall("6", -30, "");
  seedCall("7", 60 * 24, "no");
  p.start();

  proceed();

  // The query text is compared exactly as the program sets it on the main data source.
  EXPECT_EQ(main().Data1->RecordSource(), "Select * From Calls Where Time < Now () and done = 'No';");
  EXPECT_EQ(viewInvoices(), QStringList({"1", "2", "3"}));
  EXPECT_EQ(main().DBGridCalls->BackColor(), kRed);
  EXPECT_EQ(main().DBGridCalls->Caption(), kLateCaption);
  // The window stays open for another look.
  QWidget* w = test::findWindow("frmckforLate");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  // Listing late appointments never beeps; only the monitor does.
  EXPECT_EQ(seams.beeps, 0);
}

// One case per state of the main grid before a "&Proceed" that finds nothing late.
struct NoneLateCase {
  const char* name;
  bool searchFirst;  // otherwise an earlier "&Proceed" that found late rows
  const char* captionKept;
};

class LateCheckNoneLate : public LateCheck, public ::testing::WithParamInterface<NoneLateCase> {};

// With no late rows, the grid turns white and empties, but its caption is left as it was, whether
// that was a search caption or an earlier late caption.
TEST_P(LateCheckNoneLate, EmptyWhiteGridKeepsItsCaption) {
  const NoneLateCase& c = GetParam();
  seedCall("1", -30, "No");
  seedCall("2", 30, "No");
  p.start();
  if (c.searchFirst) {
    main().Data1->setRecordSource("Select * From calls Where Invoice = ?", {"2"});
    main().Data1->Refresh();
    main().DBGridCalls->setCaption(kSearchCaption);
  } else {
    proceed();
    ASSERT_EQ(main().DBGridCalls->BackColor(), kRed);
  }
  // Written straight to the file, so only the next requery can see that appointment 1 is done.
  p.db().exec("UPDATE calls SET Done = 'Yes' WHERE Invoice = '1'");

  proceed();

  EXPECT_EQ(main().Data1->recordset().RecordCount(), 0);
  EXPECT_EQ(main().DBGridCalls->BackColor(), kWhite);
  EXPECT_EQ(main().DBGridCalls->Caption(), c.captionKept);
}

INSTANTIATE_TEST_SUITE_P(
    Before, LateCheckNoneLate,
    ::testing::Values(NoneLateCase{"AfterSearch", true, "<<<<RETURNED SEARCH RESULTS>>>>"},
                      NoneLateCase{"AfterEarlierProceed", false, "<<<<<THESE APPOINTMENTS ARE LATE>>>>>"}),
    [](const ::testing::TestParamInfo<NoneLateCase>& info) { return std::string(info.param.name); });

// Even after a search that also turned the grid red, "&Cancel" restores the full query, the white
// grid and the standard caption, and unloads the window.
TEST_F(LateCheck, CancelAfterSearchRestoresAllAppointmentsAndCloses) {
  seedCall("1", -30, "No");
  seedCall("2", 30, "No");
  seedCall("3", 90, "Yes");
  p.start();
  openWindow();
  main().Data1->setRecordSource("Select * From calls Where Invoice = ?", {"2"});
  main().Data1->Refresh();
  main().DBGridCalls->setCaption(kSearchCaption);
  main().DBGridCalls->setBackColor(kRed);
  ASSERT_EQ(viewInvoices(), QStringList({"2"}));

  click("cmdExit");

  EXPECT_EQ(main().DBGridCalls->BackColor(), kWhite);
  EXPECT_EQ(main().DBGridCalls->Caption(), "All Presently Scheduled Appointments");
  EXPECT_EQ(main().Data1->RecordSource(), "select * from calls");
  EXPECT_EQ(viewInvoices(), QStringList({"1", "2", "3"}));
  EXPECT_EQ(test::findWindow("frmckforLate"), nullptr);
  // Gone from the screen is not enough: the window must also no longer be registered as loaded.
  EXPECT_FALSE(WindowRegistry::instance().isLoaded<frmckforLate>());
}

TEST_F(LateCheck, CloseBoxAfterProceedLeavesTheLateListUntilCancel) {
  seedCall("1", -30, "No");
  seedCall("2", 30, "No");
  p.start();
  proceed();

  // close() takes the close-box path, which closes the window without touching the main grid; only
  // "&Cancel" restores the full list.
  test::findWindow("frmckforLate")->close();
  test::settle();

  EXPECT_EQ(test::findWindow("frmckforLate"), nullptr);
  EXPECT_EQ(main().DBGridCalls->BackColor(), kRed);
  EXPECT_EQ(main().DBGridCalls->Caption(), kLateCaption);
  EXPECT_EQ(viewInvoices(), QStringList({"1"}));

  // Opened again so that "&Cancel" can restore the whole schedule.
  openWindow();
  click("cmdExit");
  EXPECT_EQ(main().DBGridCalls->BackColor(), kWhite);
  EXPECT_EQ(main().DBGridCalls->Caption(), "All Presently Scheduled Appointments");
  EXPECT_EQ(viewInvoices(), QStringList({"1", "2"}));
}

// The late list reads the appointments, the monitor its own table: a change
// made in the grid in place reaches only the first.
TEST_F(LateCheck, InPlaceDoneChangeClearsTheLateListButNotTheMonitor) {
  seedCall("1", -30, "No", "key-1");
  seedOverdue(-30, "No", "key-1");
  frmSelvane& f = p.start();
  // The monitor button is pressed once, turning the minute check on before any tick.
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  ASSERT_EQ(f.Data1->recordset().RecordCount(), 1);
  // updateRowAt changes Done only in the appointments row; the tied Overdue row keeps "No", so
  // "&Proceed" lists nothing while the monitor still warns with one beep.
  f.Data1->recordset().updateRowAt(0, "Done", "Yes");

  proceed();
  EXPECT_EQ(f.Data1->recordset().RecordCount(), 0);
  EXPECT_EQ(f.DBGridCalls->BackColor(), kWhite);

  tickLateMonitor(f);
  EXPECT_EQ(controls(f).cmdMoniter->text(), "reset");
  EXPECT_EQ(seams.beeps, 1);
}

TEST_F(LateCheck, AppointmentWithoutMonitorRowIsLateOnlyForTheLateList) {
  // A late appointment with no tied Overdue row: "&Proceed" lists it in red, but the tick finds
  // nothing and the monitor stays "on" with no beep.
  seedCall("1", -30, "no");  // typed into the grid: no late-monitor row
  frmSelvane& f = p.start();
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);

  proceed();
  EXPECT_EQ(viewInvoices(), QStringList({"1"}));
  EXPECT_EQ(f.DBGridCalls->BackColor(), kRed);

  tickLateMonitor(f);
  EXPECT_EQ(controls(f).cmdMoniter->text(), "on");
  EXPECT_EQ(seams.beeps, 0);
}

// A pending add or edit survives the requery: the row held apart is the one
// written at Update.
struct PendingCase {
  const char* name;
  const char* button;
};

class LateCheckPending : public LateCheck, public ::testing::WithParamInterface<PendingCase> {};

// AddNew is begun and its fields are set before either button requeries the main view; Update must
// still write that held row, bringing the count from 2 to 3.
TEST_P(LateCheckPending, AddStartedBeforeTheRequeryIsWrittenAtUpdate) {
  seedCall("1", -30, "No");
  seedCall("2", 30, "No");
  frmSelvane& f = p.start();
  openWindow();
  Recordset& rs = f.Data1->recordset();
  rs.AddNew();
  rs.setField("Invoice", "77");
  rs.setField("Time", timeAt(120));
  rs.setField("Done", "No");
  rs.setField("Comments", "held apart");

  click(GetParam().button);
  rs.Update();

  EXPECT_EQ(p.db().count("calls"), 3);
  EXPECT_EQ(p.db().column("SELECT Comments FROM calls WHERE Invoice = '77'"), QStringList({"held apart"}));
}

TEST_P(LateCheckPending, EditStartedBeforeTheRequeryChangesTheSameRow) {
  seedCall("1", -30, "No");
  seedCall("2", 30, "No");
  frmSelvane& f = p.start();
  openWindow();
  Recordset& rs = f.Data1->recordset();
  // The loop body is empty: the header alone moves the record pointer to the row whose invoice is
  // 2.
  for (rs.MoveFirst(); !rs.atEOF() && rs.field("Invoice") != "2"; rs.MoveNext()) {
  }
  ASSERT_EQ(rs.field("Invoice"), "2");
  rs.Edit();
  rs.setField("Comments", "changed while listed");

  click(GetParam().button);
  rs.Update();

  // The count stays 2, and the seeded comment on invoice 1 shows that the requery did not move the
  // edit onto another row.
  EXPECT_EQ(p.db().count("calls"), 2);
  EXPECT_EQ(p.db().column("SELECT Comments FROM calls WHERE Invoice = '2'"), QStringList({"changed while listed"}));
  EXPECT_EQ(p.db().column("SELECT Comments FROM calls WHERE Invoice = '1'"), QStringList({"fix sink"}));
}

// The user's own path: fields typed during "&Add New" survive the late
// check's requery, and "&Update" stores them as typed; the new appointment,
// already past, then reaches the monitor.
TEST_P(LateCheckPending, TypedAppointmentSurvivesTheRequeryAndReachesTheMonitor) {
  seedCall("101", -30, "No");
  frmSelvane& f = p.start();
  QTest::mouseClick(controls(f).cmdMoniter, Qt::LeftButton);
  QTest::mouseClick(controls(f).cmdNew, Qt::LeftButton);
  ASSERT_EQ(controls(f).cmdNew->text(), "&Update");
  // The start time is set five minutes back, so the saved appointment is already late when the
  // next tick comes.
  controls(f).txtSTime->setText(timeAt(-5));
  QTest::keyClicks(controls(f).txtPhone, "555-0101");
  QTest::keyClicks(controls(f).txtComments, "typed while listed");
  QTest::keyClicks(controls(f).cbDone->lineEdit(), "No");

  openWindow();
  click(GetParam().button);
  EXPECT_EQ(controls(f).txtPhone->text(), "555-0101");
  EXPECT_EQ(controls(f).txtComments->text(), "typed while listed");
  // The same button now reads "&Update", and this click stores the typed appointment.
  QTest::mouseClick(controls(f).cmdNew, Qt::LeftButton);

  EXPECT_EQ(controls(f).cmdNew->text(), "&Add New");
  EXPECT_EQ(p.db().count("calls"), 2);
  EXPECT_EQ(p.db().column("SELECT Comments FROM calls WHERE Phone = '555-0101'"), QStringList({"typed while listed"}));
  EXPECT_EQ(p.db().column("SELECT Comments FROM calls WHERE Invoice = '101'"), QStringList({"fix sink"}));

  // The tick finds the Overdue row written with the new appointment: the monitor switches to
  // "reset" with one beep.
  tickLateMonitor(f);
  EXPECT_EQ(controls(f).cmdMoniter->text(), "reset");
  EXPECT_EQ(seams.beeps, 1);
}

// The second name part of each test is "Proceed" or "Cancel", taken from the case's name.
INSTANTIATE_TEST_SUITE_P(Buttons, LateCheckPending,
                         ::testing::Values(PendingCase{"Proceed", "cdmCheck"}, PendingCase{"Cancel", "cmdExit"}),
                         [](const ::testing::TestParamInfo<PendingCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace selvane
