// What a committed add writes: the directory entry, the late-monitor row,
// the history row and the appointment itself, whatever else the user did
// while the add was pending.
#include <QLineEdit>
#include <QRadioButton>

#include "add_driver.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/window_registry.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// Columns of the calls table in the order rows() joins them, so an expected string such as
// "Sunday|||Nadia||555-0101|||41|" reads Day, Time, Employee, Customer Name, Address, Phone,
// Comments, Time_Taken, Invoice, Done.
const QStringList kCallColumns{"Day",   "Time",     "Employee",   "Customer Name", "Address",
                               "Phone", "Comments", "Time_Taken", "Invoice",       "Done"};
// History puts time before day, the reverse of calls, so "3/5/2031 8:30:00
// AM||Nadia||555-0101|Ann|||41" is time, an empty day, name, an empty address, phone, employee,
// then empty comments and time taken and invoice 41.
const QStringList kHistoryColumns{"time",     "day",      "Customer Name", "Address", "Phone",
                                  "Employee", "Comments", "Time_Taken",    "Invoice"};
const QStringList kDirectoryColumns{"Name", "Phone", "Address", "Misc Information"};
// The late-monitor row keeps only the appointment's time (in "when"), its done text and its time
// taken.
const QStringList kOverdueColumns{"when", "Done", "TimeTaken"};

class AddWrites : public AddDriver {};

// --- the directory lookup ---

struct DirectoryCase {
  const char* what;
  // SQL run on the file before the window opens; an empty text runs nothing.
  const char* seed;      // CustBase rows before the add
  const char* typed;     // the appointment's customer name
  QStringList expected;  // Name|Phone|Address|Misc Information afterwards
};

// Gives gtest the case's description as its printed name instead of a dump of the struct's bytes.
void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << c.what; }

class AddDirectory : public AddDriver, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(AddDirectory, InsertsOnlyNamesTheDirectoryLacks) {
  const DirectoryCase c = GetParam();
  // The seed goes in before start() so the window's first query already sees it.
  if (*c.seed) program.db().exec(QString::fromUtf8(c.seed));
  start();
  // Phone and address are typed too, so a new entry shows them copied across, while its Misc
  // Information stays NULL ("<null>") rather than an empty text.
  addAppointment(
      {{"DBCCustomerName", QString::fromUtf8(c.typed)}, {"txtPhone", "555-0101"}, {"txtAddress", "9 New Street"}});

  EXPECT_EQ(rows("CustBase", {"Name", "Phone", "Address", "Misc Information"}), c.expected) << c.what;
}

// The cases pin down the match: whole name only, without regard to letter case (accented letters
// included), with the typed text taken literally and never as a wildcard pattern. A name two
// entries already share adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, AddDirectory,
    ::testing::Values(
        DirectoryCase{
            "a new name",
            "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('Other', '1', 'There', 'x')",
            "Nadia",
            {"Other|1|There|x", "Nadia|555-0101|9 New Street|<null>"}},
        DirectoryCase{"an empty directory", "", "Nadia", {"Nadia|555-0101|9 New Street|<null>"}},
        DirectoryCase{
            "the same name",
            "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('Nadia', '1', 'Old Road', 'x')",
            "Nadia",
            {"Nadia|1|Old Road|x"}},
        DirectoryCase{"a name in another case",
                      "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('ACME Heating', '1', "
                      "'Old Road', 'x')",
                      "acme heating",
                      {"ACME Heating|1|Old Road|x"}},
        DirectoryCase{"an accented name in another case",
                      "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('\xc3\x89mile "
                      "Dupr\xc3\xa9', '1', 'Old Road', 'x')",
                      "\xc3\xa9mile DUPR\xc3\x89",
                      {"\xc3\x89mile Dupr\xc3\xa9|1|Old Road|x"}},
        DirectoryCase{"a name two entries share",
                      "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('Smith', '1', 'A', "
                      "'x'), ('SMITH', '2', 'B', 'y')",
                      "smith",
                      {"Smith|1|A|x", "SMITH|2|B|y"}},
        DirectoryCase{
            "a name that only begins like an entry",
            "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('Smithers', '1', 'A', 'x')",
            "Smith",
            {"Smithers|1|A|x", "Smith|555-0101|9 New Street|<null>"}},
        DirectoryCase{"a pattern that would match an entry",
                      "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('Smith', '1', 'A', 'x')",
                      "Sm*",
                      {"Smith|1|A|x", "Sm*|555-0101|9 New Street|<null>"}}));

// Three entries are seeded so that the lookup's single row shows the data source was narrowed to
// the one name, not left on the whole directory.
TEST_F(AddWrites, TheDirectoryDataSourceIsLeftOnTheLookup) {
  program.db().exec(
      "INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('Ann', '1', 'A', ''), ('Bob', '2', 'B', "
      "''), ('Cy', '3', 'C', '')");
  start();
  addAppointment({{"DBCCustomerName", "Nadia"}, {"txtPhone", "555-0101"}, {"txtAddress", "9 New Street"}});

  Recordset& lookup = Forms::get<frmCustBase>().dbCustBase->recordset();
  ASSERT_EQ(lookup.RecordCount(), 1);
  EXPECT_EQ(lookup.field("Name"), "Nadia");
  EXPECT_EQ(lookup.field("Phone"), "555-0101");

  // An existing customer: the lookup shows that one entry, unchanged.
  addAppointment({{"DBCCustomerName", "bob"}, {"txtPhone", "999"}});
  ASSERT_EQ(lookup.RecordCount(), 1);
  EXPECT_EQ(lookup.field("Name"), "Bob");
  EXPECT_EQ(lookup.field("Phone"), "2");
  // Three seeded entries plus Nadia; "bob" matched Bob, so no fifth entry.
  EXPECT_EQ(program.db().count("CustBase"), 4);
}

// --- every write, exactly as typed ---

TEST_F(AddWrites, HostileTextIsStoredExactlyEverywhere) {
  // A fixed clock keeps any time the add writes the same on every run. The "backup" setting is
  // what shows as the new appointment's invoice, 41 in every expected row.
  Clock::setFixed(QDateTime(QDate(2031, 3, 4), QTime(15, 6, 7)));
  program.setting("backup", "41");
  program.db().exec("INSERT INTO CustBase (Name, Phone, Address, [Misc Information]) VALUES ('Robert', 'r', 'r', '')");
  start();

  // Each text carries quotes, SQL comment marks, LIKE or wildcard characters or a newline; every
  // one must come back character for character in every table.
  const QString name = "Robert'); DELETE FROM custbase; --";
  const QString address = "1 O'Connell St \"B\" * ? # [a-";
  const QString phone = "555' OR '1'='1";
  const QString comments = "Call first\nit's the 'back' door; %_ *";
  const QString employee = "D'Arcy";
  const QString day = "Wensday";
  const QString time = "x' , '', ''); --";
  const QString done = "n'o";
  addAppointment({{"DBCCustomerName", name},
                  {"txtAddress", address},
                  {"txtPhone", phone},
                  {"txtComments", comments},
                  {"DBCEmployee", employee},
                  {"cbSchedDay", day},
                  {"txtSTime", time},
                  {"cbDone", done}});

  // Wraps the joined values in a one-element list, since each table must hold exactly that one new
  // row.
  const auto joined = [](const QStringList& values) { return QStringList{values.join('|')}; };
  EXPECT_EQ(rows("calls", kCallColumns), joined({day, time, employee, name, address, phone, comments, "", "41", done}));
  EXPECT_EQ(rows("History", kHistoryColumns), joined({time, day, name, address, phone, employee, comments, "", "41"}));
  // The seeded "Robert" entry must not be taken for a name that only begins with it, so a second
  // entry is added.
  EXPECT_EQ(rows("CustBase", kDirectoryColumns), QStringList{"Robert|r|r|"} + joined({name, phone, address, "<null>"}));
  EXPECT_EQ(rows("Overdue", kOverdueColumns), joined({time, done, ""}));

  // Looked up as typed too: the same name again adds no entry.
  addAppointment({{"DBCCustomerName", name}});
  // Still two: the lookup matched the stored text exactly as typed.
  EXPECT_EQ(program.db().count("CustBase"), 2);
}

// Add New pressed twice with nothing typed must still write a row to all four tables, with empty
// texts rather than NULLs (only Misc Information stays NULL).
TEST_F(AddWrites, ACommitWithEveryFieldEmptyStillWritesEveryRow) {
  program.setting("backup", "41");
  // A full row is current when the add starts; none of it may leak into the new one.
  program.db().exec(
      "INSERT INTO calls (Day, Time, Employee, [Customer Name], Address, Phone, Comments, Time_Taken, "
      "Invoice, Done) VALUES ('Friday', '1/2/2030 9:00:00 AM', 'Ann', 'Zed', '1 Road', '555', 'note', "
      "'2h', '17', 'Yes')");
  start();

  click("cmdNew");
  click("cmdNew");

  // value(1) is the new row, after the seeded one. Nine separators mark ten columns, and only
  // Invoice is filled, with 41, so nothing carries over from the current row.
  EXPECT_EQ(rows("calls", kCallColumns).value(1), "||||||||41|");
  EXPECT_EQ(rows("History", kHistoryColumns), QStringList{"||||||||41"});
  EXPECT_EQ(rows("CustBase", kDirectoryColumns), QStringList{"|||<null>"});
  EXPECT_EQ(rows("Overdue", kOverdueColumns), QStringList{"||"});

  // The empty name now has its entry: a second empty commit adds none.
  click("cmdNew");
  click("cmdNew");
  // The empty name is found the second time, so the directory stays at one entry. History, Overdue
  // and calls each gain a row (calls holds the seeded row plus two).
  EXPECT_EQ(program.db().count("CustBase"), 1);
  EXPECT_EQ(program.db().count("History"), 2);
  EXPECT_EQ(program.db().count("Overdue"), 2);
  EXPECT_EQ(program.db().count("calls"), 3);
}

// The update triggers log any change to an existing calls or History row, so the exact lists below
// also prove each add writes only fresh rows, in this order.
TEST_F(AddWrites, TheWritesComeInOrderDirectoryLateMonitorHistoryAppointment) {
  // The file itself records the order in which rows arrive.
  program.db().exec(
      "CREATE TABLE arrivals (what TEXT);"
      "CREATE TRIGGER a1 AFTER INSERT ON CustBase BEGIN INSERT INTO arrivals VALUES ('CustBase'); END;"
      "CREATE TRIGGER a2 AFTER INSERT ON Overdue BEGIN INSERT INTO arrivals VALUES ('Overdue'); END;"
      "CREATE TRIGGER a3 AFTER INSERT ON History BEGIN INSERT INTO arrivals VALUES ('History'); END;"
      "CREATE TRIGGER a4 AFTER INSERT ON calls BEGIN INSERT INTO arrivals VALUES ('calls'); END;"
      "CREATE TRIGGER u1 AFTER UPDATE ON calls BEGIN INSERT INTO arrivals VALUES ('calls changed'); END;"
      "CREATE TRIGGER u2 AFTER UPDATE ON History BEGIN INSERT INTO arrivals VALUES ('History changed'); END;");
  start();

  addAppointment({{"DBCCustomerName", "Nadia"}});
  EXPECT_EQ(rows("arrivals", {"what"}), (QStringList{"CustBase", "Overdue", "History", "calls"}));

  program.db().exec("DELETE FROM arrivals");
  // Nadia now has an entry, so the directory insert drops out and the other three keep their
  // order.
  addAppointment({{"DBCCustomerName", "Nadia"}});  // known now: no directory entry
  EXPECT_EQ(rows("arrivals", {"what"}), (QStringList{"Overdue", "History", "calls"}));
}

// The same time and the same empty time taken leave no text that tells the two rows apart; only
// the key can link each appointment to its late-monitor row.
TEST_F(AddWrites, EachAppointmentIsTiedToItsOwnLateMonitorRow) {
  start();
  // Two appointments at the same time with the same (empty) time-taken text.
  addAppointment({{"txtSTime", "3/5/2031 8:30:00 AM"}, {"DBCCustomerName", "Ann"}});
  addAppointment({{"txtSTime", "3/5/2031 8:30:00 AM"}, {"DBCCustomerName", "Bob"}});

  const QStringList callKeys = rows("calls", {"AppointmentKey"});
  const QStringList lateKeys = rows("Overdue", {"AppointmentKey"});
  ASSERT_EQ(callKeys.size(), 2);
  // Compared in rowid order: the first appointment's key must be the first late row's key, and so
  // on.
  EXPECT_EQ(callKeys, lateKeys);
  EXPECT_NE(callKeys[0], callKeys[1]);
  // "<null>" is how rows() shows a NULL key.
  for (const QString& key : callKeys) EXPECT_FALSE(key.isEmpty() || key == "<null>");
}

// --- the history row, whatever the history window did meanwhile ---

enum class HistoryMeanwhile { Nothing, Unloaded, Refreshed, SearchedToNothing, MovedToLastRow, Shown };

void PrintTo(HistoryMeanwhile m, std::ostream* os) {
  // Indexed by the enum's value, so this list must follow the enum's order.
  const char* names[] = {"nothing", "unloaded", "refreshed", "searched to nothing", "moved to last row", "shown"};
  *os << names[static_cast<int>(m)];
}

class AddHistory : public AddDriver, public ::testing::WithParamInterface<HistoryMeanwhile> {
 protected:
  template <class T = QWidget>
  T* historyControl(const QString& name) {
    // Finds the control inside the window registered as "frmHistory"; a missing control fails the
    // test but returns null rather than stopping it.
    T* c = findControl<T>("frmHistory", name);
    if (!c) ADD_FAILURE() << "no history control " << name.toStdString();
    return c;
  }
  void historyClick(const QString& button) {
    QTest::mouseClick(historyControl<QAbstractButton>(button), Qt::LeftButton);
    settle();
  }
};

// The add is left pending while the history window is used in the way the case names; after the
// commit the three old rows must be untouched and exactly one row added.
TEST_P(AddHistory, TheCommitAddsExactlyOneHistoryRow) {
  program.setting("backup", "41");
  program.db().exec(
      "INSERT INTO History (time, day, [Customer Name], Invoice) VALUES ('t1', 'Monday', 'Old One', '1'), "
      "('t2', 'Tuesday', 'Old Two', '2'), ('t3', 'Friday', 'Old Three', '3')");
  // Read straight from the file before the window opens, so the expectation does not depend on any
  // window's view.
  const QStringList before = rows("History", kHistoryColumns);
  start();

  click("cmdNew");
  type("DBCCustomerName", "Nadia");
  type("DBCEmployee", "Ann");
  type("txtSTime", "3/5/2031 8:30:00 AM");

  switch (GetParam()) {
    case HistoryMeanwhile::Nothing: break;
    case HistoryMeanwhile::Shown: trigger("mnuViewHistory"); break;
    case HistoryMeanwhile::Unloaded:
      trigger("mnuViewHistory");
      historyClick("cmdExit");
      // Confirms the exit really unloaded the window, so the commit runs with no history window
      // open.
      ASSERT_EQ(findWindow("frmHistory"), nullptr);
      break;
    case HistoryMeanwhile::Refreshed:
      trigger("mnuViewHistory");
      historyClick("cmdRefresh");
      break;
    case HistoryMeanwhile::SearchedToNothing: {
      // The history view as a search that found nothing leaves it.
      trigger("mnuViewHistory");
      DataSource* history = Forms::get<frmHistory>().Data1;
      // A query that matches no row leaves the history data source empty when the commit comes.
      history->setRecordSource("Select * From history Where [customer name] like ?", {"Nobody*"});
      history->Refresh();
      ASSERT_EQ(history->recordset().RecordCount(), 0);
      break;
    }
    case HistoryMeanwhile::MovedToLastRow:
      trigger("mnuViewHistory");
      QTest::mouseClick(historyControl<QWidget>("Data1Navigator")->findChild<QAbstractButton*>("Last"), Qt::LeftButton);
      settle();
      // Index 2 is the third and last of the seeded rows.
      ASSERT_EQ(Forms::get<frmHistory>().Data1->recordset().currentIndex(), 2);
      break;
  }
  // The history window took the activation, and typing needs the main window active again.
  focusMain();
  type("txtPhone", "555-0101");
  click("cmdNew");

  QStringList expected = before;
  expected << "3/5/2031 8:30:00 AM||Nadia||555-0101|Ann|||41";
  EXPECT_EQ(rows("History", kHistoryColumns), expected);
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, AddHistory,
                         ::testing::Values(HistoryMeanwhile::Nothing, HistoryMeanwhile::Shown,
                                           HistoryMeanwhile::Unloaded, HistoryMeanwhile::Refreshed,
                                           HistoryMeanwhile::SearchedToNothing, HistoryMeanwhile::MovedToLastRow));

// --- the appointment view moved or requeried while the add is pending ---

enum class ViewMeanwhile { GridPick, Next, Last, First, RefreshGrid };

void PrintTo(ViewMeanwhile m, std::ostream* os) {
  const char* names[] = {"grid pick", "next", "last", "first", "refresh grid"};
  *os << names[static_cast<int>(m)];
}

class AddViewMoves : public AddDriver, public ::testing::WithParamInterface<ViewMeanwhile> {};

// Moving or requerying the appointment view while an add is pending must neither lose what was
// typed nor end the add; the button still reads "&Update".
TEST_P(AddViewMoves, TheNewRowIsWrittenWithWhatWasTyped) {
  program.setting("backup", "41");
  // The seeded invoices 10 to 12 make it visible if the new row took the invoice of a row it was
  // moved to rather than the setting's 41.
  program.db().exec(
      "INSERT INTO calls (Day, [Customer Name], Phone, Invoice, Done) VALUES "
      "('Monday', 'Ann', '1', '10', 'No'), ('Tuesday', 'Bob', '2', '11', 'No'), "
      "('Friday', 'Cy', '3', '12', 'Yes')");
  const QStringList before = rows("calls", kCallColumns);
  start();

  click("cmdNew");
  type("cbSchedDay", "Sunday");
  type("DBCCustomerName", "Nadia");
  switch (GetParam()) {
    // Row 1 is Bob's appointment.
    case ViewMeanwhile::GridPick: pickGridRow(1); break;
    case ViewMeanwhile::Next: click("cmdNext"); break;
    case ViewMeanwhile::Last: click("cmdLast"); break;
    case ViewMeanwhile::First: click("cmdFirst"); break;
    case ViewMeanwhile::RefreshGrid: trigger("mnuRefresh"); break;
  }
  // What was typed is still shown, and typing goes on.
  EXPECT_EQ(text("DBCCustomerName"), "Nadia");
  EXPECT_EQ(text("cbSchedDay"), "Sunday");
  EXPECT_EQ(text("txtInvoice"), "41");
  EXPECT_EQ(control<QAbstractButton>("cmdNew")->text(), "&Update");
  type("txtPhone", "555-0101");
  click("cmdNew");

  QStringList expected = before;
  // Day Sunday, customer Nadia and phone typed; Done was never typed and stays an empty text.
  expected << "Sunday|||Nadia||555-0101|||41|";
  EXPECT_EQ(rows("calls", kCallColumns), expected);
  // The seed put nothing into History, so the commit's row is its only one.
  EXPECT_EQ(rows("History", {"Customer Name", "day"}), QStringList{"Nadia|Sunday"});
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, AddViewMoves,
                         ::testing::Values(ViewMeanwhile::GridPick, ViewMeanwhile::Next, ViewMeanwhile::Last,
                                           ViewMeanwhile::First, ViewMeanwhile::RefreshGrid));

}  // namespace
