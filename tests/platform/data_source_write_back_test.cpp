// A new row starts with the table's own values, and a row in edit takes
// back only what was changed: a field left alone keeps its stored text
// byte for byte, whatever its box made of it.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <vector>

#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "support/temp_db.h"

using namespace selvane;

namespace {

// A calls table as another tool might make it: defaults for a new row.
void giveCallsDefaults(const test::TempDatabase& db) {
  // Replaces the calls table with one where only Time_Taken and Done have defaults, '45 min' and
  // 'No'. The DROP comes first because the temporary database already has a calls table, as the
  // next test's insert shows.
  db.exec(
      "DROP TABLE calls; CREATE TABLE calls (Day TEXT, Time TEXT, Employee TEXT, [Customer Name] TEXT, "
      "Address TEXT, Phone TEXT, Comments TEXT, Time_Taken TEXT DEFAULT '45 min', Invoice TEXT, "
      "Done TEXT DEFAULT 'No', AppointmentKey TEXT)");
}

}  // namespace

// After AddNew, each bound box shows its column's default straight away, before Update. Done shows
// "No", Time_Taken shows "45 min", and Day, which has no default, is empty. Update then writes the
// one edited field along with the untouched defaults, so the single row reads back as
// "Wensday|No|45 min".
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
  // The field is asked for as "done" while the column is "Done", so the recordset's field lookup
  // must ignore letter case.
  EXPECT_EQ(calls.recordset().field("done"), "No");
  day.setText("Wensday");
  calls.recordset().Update();
  EXPECT_EQ(db.column("SELECT Day || '|' || Done || '|' || Time_Taken FROM calls"), QStringList{"Wensday|No|45 min"});
}

// Here the table keeps its columns without defaults and already holds a row showing "Yes". AddNew
// must clear every box rather than carry over the current row's values.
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

// Only Done is edited. Invoice, 30 characters against a typed limit of 23, and Comments, whose
// line break is CR LF, must keep their stored text rather than take on what the boxes hold.
TEST(EditWriteBack, UntouchedFieldsKeepTheirStoredTextExactly) {
  test::TempDatabase db;
  const QString invoice = "123456789012345678901234567890";  // 30 characters
  // char(13, 10) stores a carriage return and a line feed between the two lines. A multi-line box
  // may hold the break differently, which is why the stored bytes are compared as hex below.
  db.exec("INSERT INTO calls (Invoice, Comments, Done) VALUES ('" + invoice +
          "', 'first line' || char(13, 10) || 'second line', 'No')");
  DataSource calls("Data1", "calls", nullptr);
  calls.setDatabaseName(db.path());
  calls.Refresh();
  BoundLineEdit invoiceBox("txtInvoice"), done("cbDone");
  BoundTextEdit comments("txtComments");
  // The limit of 23 only stops typing. Set before binding, it must still let the 30-character
  // stored value show whole.
  invoiceBox.setTypedLimit(23);
  invoiceBox.bindTo(&calls, "Invoice");
  done.bindTo(&calls, "Done");
  comments.bindTo(&calls, "Comments");
  EXPECT_EQ(invoiceBox.text(), invoice) << "a limit on typing does not cut what is shown";

  calls.recordset().Edit();
  done.setText("Yes");
  calls.recordset().Update();
  EXPECT_EQ(db.column("SELECT Invoice FROM calls"), QStringList{invoice});
  // SQLite's hex() gives upper-case digits, so the expected bytes are hexed and upper-cased the
  // same way for a byte-for-byte compare.
  EXPECT_EQ(db.column("SELECT hex(Comments) FROM calls"),
            QStringList{QString::fromLatin1(QByteArray("first line\r\nsecond line").toHex().toUpper())});
  EXPECT_EQ(db.column("SELECT Done FROM calls"), QStringList{"Yes"});

  // A field the user did change is written as the box holds it.
  calls.recordset().Edit();
  // Now Comments is changed, so it is written as the box holds it. Invoice, still untouched, keeps
  // its 30 characters.
  comments.setText("one line");
  calls.recordset().Update();
  EXPECT_EQ(db.column("SELECT Comments FROM calls"), QStringList{"one line"});
  EXPECT_EQ(db.column("SELECT Invoice FROM calls"), QStringList{invoice});
}

// What the user does to a box with a typed limit of 23, from the text it
// holds and the cursor's place; what the box holds after.
struct TypingCase {
  // Label passed to SCOPED_TRACE so that a failing case can be told apart from the others.
  const char* what;
  // Put in with setText, which the typed limit does not cut, so a case can start at or over the
  // limit.
  QString before;
  int cursor;
  // The user's actions, run against the freshly prepared box.
  std::function<void(QLineEdit&)> act;
  QString after;
};

void typeKeys(QLineEdit& box, const QString& keys) { QTest::keyClicks(&box, keys); }

// Puts the text on the application's shared clipboard and sends Ctrl+V, so each paste replaces
// whatever the previous case left there.
void paste(QLineEdit& box, const QString& clip) {
  QGuiApplication::clipboard()->setText(clip);
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

// Each case gets a new box with the limit of 23, its starting text and its cursor, so no case
// depends on another. Pasting "abcdefgh" after 20 characters has room for 3 and keeps "abc".
// Typing 25 zeros between "1" and "2" has room for 21. Typing over a 3-character selection in a
// full box frees 3 places, and two backspaces from 23 leave room for "ab".
TEST(TypedLimit, HoldsForEveryKeystrokePasteAndPlace) {
  const QString digits25 = "1234567890123456789012345";
  const QString full = digits25.left(23);
  const std::vector<TypingCase> cases = {
      {"25 digits typed into the cleared box", "", 0, [&](QLineEdit& b) { typeKeys(b, digits25); }, full},
      {"typing on, key after key, at the limit", full, 23,
       [](QLineEdit& b) {
         for (int i = 0; i < 12; ++i) typeKeys(b, "9");
       },
       full},
      {"cleared with the keys, then 25 digits", "777", 3,
       [&](QLineEdit& b) {
         QTest::keyClick(&b, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(&b, Qt::Key_Delete);
         typeKeys(b, digits25);
       },
       full},
      {"a paste longer than the room", "12345678901234567890", 20,
       [](QLineEdit& b) { paste(b, "abcdefgh"); }, "12345678901234567890abc"},
      {"a paste of more than the limit into the empty box", "", 0, [&](QLineEdit& b) { paste(b, digits25 + digits25); },
       full},
      {"a paste in the middle keeps the text after it", "1234567890123456789012", 2,
       [](QLineEdit& b) { paste(b, "xyz"); }, "12x34567890123456789012"},
      {"typing in the middle", "12", 1, [](QLineEdit& b) { typeKeys(b, QString(25, QLatin1Char('0'))); },
       "1" + QString(21, QLatin1Char('0')) + "2"},
      {"a selection typed over at the limit", full, 0,
       [](QLineEdit& b) {
         b.setSelection(0, 3);
         typeKeys(b, "abcdef");
       },
       "abc" + full.mid(3)},
      {"the limit reached again after shortening", full, 23,
       [](QLineEdit& b) {
         QTest::keyClick(&b, Qt::Key_Backspace);
         QTest::keyClick(&b, Qt::Key_Backspace);
         typeKeys(b, "abcd");
       },
       full.left(21) + "ab"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    BoundLineEdit box("txtInvoice");
    box.setTypedLimit(23);
    box.setText(c.before);
    box.setCursorPosition(c.cursor);
    c.act(box);
    EXPECT_EQ(box.text(), c.after);
    // After every case, the box must also report its text as acceptable input.
    EXPECT_TRUE(box.hasAcceptableInput());
  }
}

// The limit holds only against typing. Text set by the program stays whole even past 23, and at 30
// characters typing adds nothing. Backspace still removes one character, and at 29, still over the
// limit, typing again adds nothing.
TEST(TypedLimit, TheProgramsTextStaysWhole) {
  BoundLineEdit box("txtInvoice");
  box.setTypedLimit(23);
  QString edited;
  // QLineEdit emits textEdited for the user's edits but not for setText. So edited holds the text
  // left by the last keystroke that changed it.
  QObject::connect(&box, &QLineEdit::textEdited, [&](const QString& now) { edited = now; });

  const QString stored(30, QLatin1Char('9'));
  box.showBoundValue(stored);
  EXPECT_EQ(box.text(), stored) << "the program's text shows whole";
  box.setText(stored + "12");
  EXPECT_EQ(box.text(), stored + "12") << "a step's text is not cut either";
  box.setText(stored);
  box.setCursorPosition(30);
  QTest::keyClicks(&box, "1");
  EXPECT_EQ(box.text(), stored) << "a longer text takes no more typing";
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), QString(29, QLatin1Char('9'))) << "but can be shortened";
  EXPECT_EQ(edited, box.text()) << "the user's edit is reported as it stands";
  QTest::keyClicks(&box, "12");
  EXPECT_EQ(box.text(), QString(29, QLatin1Char('9'))) << "and grows no more by typing";
}
