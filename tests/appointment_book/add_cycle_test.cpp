// The add cycle's two steps as the user sees them: what the buttons and
// fields do at the start and after the commit, the invoice number, and the
// scheduled-time box.
#include "appointment_book/add_driver.h"
#include "platform/engine/general_date.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// Every column of the calls table, read back in this order to compare whole stored rows.
const QStringList kCallColumns{"Day",   "Time",     "Employee",   "Customer Name", "Address",
                               "Phone", "Comments", "Time_Taken", "Invoice",       "Done"};

class AddCycle : public AddDriver {};

TEST_F(AddCycle, StartUnlocksTheFieldsButTimeTakenAndLocksEditAndDelete) {
  start();
  click("cmdNew");

  EXPECT_EQ(control<QAbstractButton>("cmdNew")->text(), "&Update");
  EXPECT_TRUE(control("cmdNew")->isEnabled());
  EXPECT_FALSE(control("cmdEdit")->isEnabled());
  EXPECT_FALSE(control("cmd1Delete")->isEnabled());
  // Every field opens for typing except txtTimeTaken.
  for (const QString& field : kFields)
    EXPECT_EQ(control(field)->isEnabled(), field != "txtTimeTaken") << field.toStdString();
}

TEST_F(AddCycle, CommitLocksEverythingAgainAndClearsTheRowPickedFlag) {
  program.db().exec("INSERT INTO calls (Day, [Customer Name]) VALUES ('Monday', 'Kept')");
  start();
  // Set by hand to stand for a row picked before the add; the commit must clear it.
  main().DBGridCalls->setRecordSelectors(true);  // a row was picked before the add

  click("cmdNew");
  EXPECT_TRUE(main().DBGridCalls->RecordSelectors()) << "the start leaves the flag as it was";
  type("DBCCustomerName", "Nadia");
  click("cmdNew");

  EXPECT_EQ(control<QAbstractButton>("cmdNew")->text(), "&Add New");
  EXPECT_TRUE(control("cmdEdit")->isEnabled());
  EXPECT_TRUE(control("cmd1Delete")->isEnabled());
  EXPECT_FALSE(main().DBGridCalls->RecordSelectors());
  for (const QString& field : kFields) EXPECT_FALSE(control(field)->isEnabled()) << field.toStdString();
  // The seeded row and the new one.
  EXPECT_EQ(program.db().count("calls"), 2);

  // And the button starts the next add, not another commit.
  click("cmdNew");
  EXPECT_EQ(control<QAbstractButton>("cmdNew")->text(), "&Update");
  EXPECT_EQ(program.db().count("calls"), 2);
}

TEST_F(AddCycle, StartingLeavesTheShownRowAsItWasStored) {
  program.db().exec(
      "INSERT INTO calls (Day, Time, Employee, [Customer Name], Address, Phone, Comments, Time_Taken, "
      "Invoice, Done) VALUES ('Friday', '1/2/2030 9:00:00 AM', 'Ann', 'Zed', '1 Road', '555', 'note', "
      "'2h', '17', 'Yes')");
  const QStringList before = rows("calls", kCallColumns);
  start();
  ASSERT_EQ(text("DBCCustomerName"), "Zed") << "the first row is shown before the add";

  click("cmdNew");
  for (const QString& field : kFields)
    if (field != "txtInvoice") EXPECT_EQ(text(field), "") << field.toStdString();
  type("txtPhone", "777");
  click("cmdNew");

  // The start blanked the fields without writing the blanks into the record that was shown.
  EXPECT_EQ(rows("calls", kCallColumns).first(), before.first());
  EXPECT_EQ(program.db().count("calls"), 2);
}

TEST_F(AddCycle, StartKeepsAFilteredViewFiltered) {
  program.db().exec(
      "INSERT INTO calls (Day, [Customer Name]) VALUES ('Monday', 'Ann'), ('Tuesday', 'Bob'), "
      "('Monday', 'Cy')");
  start();
  // As the search window leaves it: a narrowed view with its own caption.
  main().Data1->setRecordSource("Select * From calls Where Day = ?", {"monday"});
  main().Data1->Refresh();
  main().DBGridCalls->setCaption("<<<<RETURNED SEARCH RESULTS>>>>");
  ASSERT_EQ(main().Data1->recordset().RecordCount(), 2);

  click("cmdNew");

  EXPECT_EQ(main().Data1->RecordSource(), "Select * From calls Where Day = ?");
  EXPECT_EQ(main().Data1->recordset().RecordCount(), 2);
  EXPECT_EQ(main().DBGridCalls->Caption(), "<<<<RETURNED SEARCH RESULTS>>>>");
  // The grid keeps a white background while filtered.
  EXPECT_EQ(main().DBGridCalls->BackColor(), 0xFFFFFF);
}

// --- the invoice number ---

struct InvoiceCase {
  const char* counter;
  const char* field;         // what the start puts into the invoice field
  const char* counterAfter;  // what the counter reads after the start
};

// Gives each case's printed name by its counter alone.
void PrintTo(const InvoiceCase& c, std::ostream* os) { *os << "counter \"" << c.counter << '"'; }

class AddInvoice : public AddDriver, public ::testing::WithParamInterface<InvoiceCase> {};

TEST_P(AddInvoice, TheFieldGetsTheCounterAndTheCounterMovesOn) {
  const InvoiceCase c = GetParam();
  program.setting("backup", c.counter);
  start();
  ASSERT_EQ(main().txtSaveInvoice->text(), c.counter);

  click("cmdNew");
  EXPECT_EQ(text("txtInvoice"), c.field);
  EXPECT_EQ(main().txtSaveInvoice->text(), c.counterAfter);

  click("cmdNew");
  EXPECT_EQ(rows("calls", {"Invoice"}), QStringList{c.field});
  EXPECT_EQ(rows("History", {"Invoice"}), QStringList{c.field});
  // Only the start moves the counter; the commit stores what the field holds.
  EXPECT_EQ(main().txtSaveInvoice->text(), c.counterAfter) << "the commit leaves the counter";
}

// The counter moves on as a number: "41" gives 42, "007" gives 8, and 23 nines give 1 followed by
// 23 zeros, a 24-digit value past any 64-bit integer; an empty counter gives 2 and a non-number
// such as "A-17" gives 1, while the field always gets the counter's text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Counters, AddInvoice,
    ::testing::Values(InvoiceCase{"41", "41", "42"}, InvoiceCase{"", "", "2"}, InvoiceCase{"007", "007", "8"},
                      InvoiceCase{"12345678901234567890123", "12345678901234567890123", "12345678901234567890124"},
                      InvoiceCase{"99999999999999999999999", "99999999999999999999999", "100000000000000000000000"},
                      InvoiceCase{"A-17", "A-17", "1"}));

TEST_F(AddCycle, RetypedInvoiceIsStoredAndTheCounterGoesOnFromTheStart) {
  program.setting("backup", "41");
  start();

  click("cmdNew");
  type("txtInvoice", "900");
  click("cmdNew");
  // The retyped "900" does not feed the counter: it goes on from the 41 taken at the start.
  EXPECT_EQ(main().txtSaveInvoice->text(), "42");

  click("cmdNew");
  EXPECT_EQ(text("txtInvoice"), "42");
  click("cmdNew");

  EXPECT_EQ(rows("calls", {"Invoice"}), (QStringList{"900", "42"}));
  EXPECT_EQ(rows("History", {"Invoice"}), (QStringList{"900", "42"}));
  EXPECT_EQ(main().txtSaveInvoice->text(), "43");
}

// The user clears the invoice box and types on past its 23 characters.
TEST_F(AddCycle, TheInvoiceBoxTakesNoMoreThan23TypedCharacters) {
  program.setting("backup", "41");
  start();
  click("cmdNew");
  type("txtInvoice", "1234567890123456789012345");
  // The box keeps the first 23 of the 25 typed characters.
  EXPECT_EQ(text("txtInvoice"), "12345678901234567890123");
  auto* invoice = control<QLineEdit>("txtInvoice");
  for (int i = 0; i < 10; ++i) QTest::keyClick(invoice, Qt::Key_7);
  invoice->setCursorPosition(5);
  QTest::keyClicks(invoice, "00");
  // Once full, keys at the end and digits inserted in the middle are both refused.
  EXPECT_EQ(text("txtInvoice"), "12345678901234567890123");
  click("cmdNew");
  EXPECT_EQ(rows("calls", {"Invoice"}), QStringList{"12345678901234567890123"});
}

// --- the scheduled-time box ---

TEST_F(AddCycle, EnteringTheEmptyTimeBoxFillsItWithThePresentTime) {
  const QDateTime first(QDate(2031, 3, 4), QTime(15, 6, 7));
  const QDateTime later(QDate(2031, 3, 4), QTime(16, 40, 59));
  // A fixed clock makes the filled-in time known in advance.
  Clock::setFixed(first);
  start();
  click("cmdNew");
  ASSERT_EQ(text("txtSTime"), "");

  enter("txtSTime");
  const QString filled = text("txtSTime");
  EXPECT_EQ(filled, GeneralDate::format(first));
  // The text is in general-date form and parses back to the same moment, seconds included.
  EXPECT_EQ(GeneralDate::parse(filled), first);

  // Left and entered again: kept, though the clock moved on.
  Clock::setFixed(later);
  enter("txtPhone");
  enter("txtSTime");
  // A box that already holds text is left alone on entry.
  EXPECT_EQ(text("txtSTime"), filled);

  // Cleared, left and entered again: filled anew.
  type("txtSTime", "");
  EXPECT_EQ(text("txtSTime"), "");
  enter("txtPhone");
  enter("txtSTime");
  // Only an empty box is filled, and with the time at that entry.
  EXPECT_EQ(GeneralDate::parse(text("txtSTime")), later);

  click("cmdNew");
  EXPECT_EQ(rows("calls", {"Time"}), QStringList{GeneralDate::format(later)});
  EXPECT_EQ(rows("History", {"time"}), QStringList{GeneralDate::format(later)});
  // The same time text goes into the calls, History and Overdue tables.
  EXPECT_EQ(rows("Overdue", {"when"}), QStringList{GeneralDate::format(later)});
}

TEST_F(AddCycle, ATypedTimeIsKept) {
  Clock::setFixed(QDateTime(QDate(2031, 3, 4), QTime(15, 6, 7)));
  start();
  click("cmdNew");
  type("txtSTime", "3/5/2031 8:30:00 AM");
  enter("txtPhone");
  enter("txtSTime");
  // A typed time survives leaving and entering the box again.
  EXPECT_EQ(text("txtSTime"), "3/5/2031 8:30:00 AM");
}

TEST_F(AddCycle, TheLockedTimeBoxIsNotFilledOutsideACycle) {
  Clock::setFixed(QDateTime(QDate(2031, 3, 4), QTime(15, 6, 7)));
  start();  // an empty table: the box shows nothing
  // Outside an add the box is locked and stays empty when entered.
  enter("txtSTime");
  EXPECT_EQ(text("txtSTime"), "");
}

}  // namespace
