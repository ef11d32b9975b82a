// The service-call search window, driven from the main window's menu as a
// user would over a seeded calls table: its layout, searching each field
// with the keyword as a pattern, the message when no field is chosen, bad
// keywords, and how "&Clear", "&Exit" and the close box leave the main view.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "appointment_book/frmSelvane.h"
#include "platform/bound_grid.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

// Readable failures for lists of texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace selvane::test {
namespace {

// The grid caption after a search; the no-field test also expects it before any search has run.
inline const QString kResultsCaption = "<<<<RETURNED SEARCH RESULTS>>>>";
// The grid caption after "&Clear" or "&Exit"; the doubled spaces are part of the text.
inline const QString kAllCaption = "All  Presently  Scheduled  Appointments";

// The option buttons and the field each searches.
struct SearchOption {
  const char* option;
  const char* field;
};
// Eight options in the order seed writes their columns; tests that loop over all options, or check
// that none is chosen, read this table.
inline const SearchOption kSearchOptions[] = {
    {"optByName", "Customer Name"}, {"optByAddress", "Address"},      {"optByPhone", "Phone"},
    {"optByTime", "Time"},          {"optByTimeTaken", "Time_Taken"}, {"optByDay", "Day"},
    {"optByEmployee", "Employee"},  {"optByComments", "Comments"},
};

// Wraps the text in single quotes and doubles each quote inside, so O'Brien becomes 'O''Brien'; it
// is used only to build the seeding SQL.
inline QString quoted(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

// Tests seed rows before p.start(), then drive the search window through its controls by name; a
// missing control is reported as a failure without stopping the test.
class SearchWindow : public ::testing::Test {
 protected:
  // A calls row; unnamed fields hold "-".
  void seed(const QString& invoice, const QHash<QString, QString>& fields) {
    // Every row gets all eight fields; a field not given holds "-", so seed("1", {{"Customer
    // Name", "Ann"}}) stores "-" in Address, Phone and the rest, and an empty keyword matches only
    // fields set to "".
    QStringList names, values;
    for (const SearchOption& o : kSearchOptions) {
      names << QStringLiteral("[%1]").arg(o.field);
      values << quoted(fields.value(o.field, "-"));
    }
    p.db().exec(QStringLiteral("INSERT INTO calls (%1, Invoice, Done) VALUES (%2, %3, 'No')")
                    .arg(names.join(", "), values.join(", "), quoted(invoice)));
  }

  frmSelvane& main() { return p.main(); }

  // A missing window is an EXPECT failure and returns null; callers that need the window ASSERT on
  // it.
  QWidget* open() {
    controls(main()).mnuSearchServiceCalls->trigger();
    settle();
    QWidget* w = findWindow("frmSearch1");
    EXPECT_NE(w, nullptr);
    return w;
  }
  // ADD_FAILURE is used instead of ASSERT so the helper can return a value; callers must still
  // check for null.
  template <class T = QWidget>
  T* control_(const QString& name) {
    T* c = findControl<T>("frmSearch1", name);
    if (!c) ADD_FAILURE() << "no control " << name.toStdString();
    return c;
  }
  void click(const QString& button) {
    auto* b = control_<QPushButton>(button);
    if (!b) return;
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
  }
  void choose(const QString& option) {
    auto* o = control_<QRadioButton>(option);
    if (!o) return;
    // On the round indicator, where a click always lands on the button.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    settle();
  }
  // The old text is selected and deleted first, so a second search replaces the keyword instead of
  // appending to it.
  void typeKeyword(const QString& text) {
    auto* box = control_<QLineEdit>("txtSearch1");
    if (!box) return;
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  // Opens the window when needed, types the keyword, chooses the option
  // and presses "&Search".
  void search(const QString& keyword, const QString& option) {
    // The window is opened only when absent, so repeated searches reuse the same window; the
    // keyword is typed and the option chosen before "&Search" is pressed.
    if (!findWindow("frmSearch1")) open();
    typeKeyword(keyword);
    choose(option);
    click("cmdSearch1");
  }

  // Invoices of the main view, sorted.
  QStringList view() { return test::sortedFieldOfView(*main().Data1, "Invoice"); }

  Program p;
};

// Expected sizes and places are given in twips and converted by twips and twipsRect.
TEST_F(SearchWindow, LayoutFontsAndTabOrder) {
  p.start();
  QWidget* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "SEARCH ENGINE");
  EXPECT_EQ(w->size(), QSize(twips(5880), twips(1860)));

  struct Place {
    const char* name;
    const char* text;
    QRect rect;  // in the window
  };
  const Place places[] = {
      {"Label1", "Key Word(s) :", twipsRect(720, 240, 1455, 255)},
      {"txtSearch1", "", twipsRect(120, 600, 2895, 285)},
      {"cmdSearch1", "&Search", twipsRect(120, 1080, 735, 375)},
      {"cmdClear", "&Clear", twipsRect(840, 1080, 735, 375)},
      {"cmdHelp", "&Help", twipsRect(1560, 1080, 735, 375)},
      {"cmdExit", "&Exit", twipsRect(2280, 1080, 735, 375)},
      {"frameSearchOptions", "Search By :", twipsRect(3120, 240, 2535, 1455)},
  };
  // Places are measured from the "client" widget, not from the window frame.
  QWidget* client = w->findChild<QWidget*>("client");
  ASSERT_NE(client, nullptr);
  for (const Place& c : places) {
    auto* control = control_<QWidget>(c.name);
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(QRect(control->mapTo(client, QPoint(0, 0)), control->size()), c.rect) << c.name;
    // A group box shows its caption as its title, so its title replaces the text property.
    QString text = control->property("text").toString();
    if (auto* frame = qobject_cast<QGroupBox*>(control)) text = frame->title();
    EXPECT_EQ(text, c.text) << c.name;
  }
  EXPECT_TRUE(control_<QLabel>("Label1")->font().bold());
  EXPECT_DOUBLE_EQ(control_<QLabel>("Label1")->font().pointSizeF(), 9.75);
  EXPECT_TRUE(control_<QGroupBox>("frameSearchOptions")->font().bold());
  EXPECT_DOUBLE_EQ(control_<QGroupBox>("frameSearchOptions")->font().pointSizeF(), 9.75);
  EXPECT_FALSE(control_<QPushButton>("cmdSearch1")->font().bold());
  EXPECT_EQ(control_<QPushButton>("cmdSearch1")->font(), msSansSerif());

  // The options: captions, their places in two columns, none chosen.
  struct OptionPlace {
    const char* name;
    const char* caption;
    int x, y;
  };
  // Each point is the option's top-left corner in the client area, in twips; the options form two
  // columns at x 3240 and 4320.
  const OptionPlace options[] = {
      {"optByName", "&Name", 3240, 600},
      {"optByAddress", "&Address", 3240, 840},
      {"optByPhone", "&Phone", 3240, 1080},
      {"optByTime", "&Time", 4320, 840},
      {"optByTimeTaken", "&Time Taken", 4320, 1320},
      {"optByDay", "D&ay", 4320, 1080},
      {"optByEmployee", "&Employee", 4320, 600},
      {"optByComments", "&Comments", 3240, 1320},
  };
  auto* frame = control_<QGroupBox>("frameSearchOptions");
  for (const OptionPlace& o : options) {
    auto* option = control_<QRadioButton>(o.name);
    ASSERT_NE(option, nullptr) << o.name;
    EXPECT_EQ(option->parentWidget(), frame) << o.name;
    EXPECT_EQ(option->text(), o.caption) << o.name;
    EXPECT_EQ(option->mapTo(client, QPoint(0, 0)), QPoint(twips(o.x), twips(o.y))) << o.name;
    EXPECT_FALSE(option->isChecked()) << o.name;
    EXPECT_TRUE(option->isVisible()) << o.name;
  }

  QStringList tabOrder;
  QWidget* next = control_<QWidget>("txtSearch1");
  // Walks the focus chain from the keyword box, skipping widgets that take no Tab focus or are
  // hidden, until 13 stops are collected: the box, four buttons and eight options.
  for (int i = 0; i < 13; ++i, next = next->nextInFocusChain()) {
    while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(w)) next = next->nextInFocusChain();
    tabOrder << next->objectName();
  }
  EXPECT_EQ(tabOrder,
            QStringList({"txtSearch1", "cmdSearch1", "cmdExit", "cmdHelp", "optByName", "optByAddress", "optByPhone",
                         "optByTime", "optByTimeTaken", "optByDay", "optByEmployee", "optByComments", "cmdClear"}));
  // The keyword box holds the focus when the window opens.
  EXPECT_EQ(w->focusWidget(), control_<QWidget>("txtSearch1"));
}

// Choosing three options in turn leaves only the last one checked, so the eight options act as one
// exclusive group.
TEST_F(SearchWindow, OptionsFormOneGroup) {
  p.start();
  open();
  choose("optByName");
  choose("optByDay");
  choose("optByComments");
  for (const SearchOption& o : kSearchOptions)
    EXPECT_EQ(control_<QRadioButton>(o.option)->isChecked(), QString(o.option) == "optByComments") << o.option;
}

// Each option searches its own field: the row that holds the keyword in
// that field is found, the row that holds it in every other field is not.
TEST_F(SearchWindow, EachOptionSearchesItsField) {
  // Each option seeds two rows, 16 in all: "<option>-in" holds "Match <option>" only in that
  // option's field, and "<option>-out" holds it in every other field.
  for (const SearchOption& o : kSearchOptions) {
    QHash<QString, QString> inField, elsewhere;
    for (const SearchOption& other : kSearchOptions) {
      inField[other.field] = QString(other.field) == o.field ? QStringLiteral("Match %1").arg(o.option) : "Other";
      elsewhere[other.field] = QString(other.field) == o.field ? "Other" : QStringLiteral("Match %1").arg(o.option);
    }
    seed(QStringLiteral("%1-in").arg(o.option), inField);
    seed(QStringLiteral("%1-out").arg(o.option), elsewhere);
  }
  p.start();
  for (const SearchOption& o : kSearchOptions) {
    SCOPED_TRACE(o.option);
    // The keyword is searched in upper case, so a match also shows that case is ignored.
    search(QStringLiteral("match %1").arg(o.option).toUpper(), o.option);
    // The record source keeps a ? placeholder, so the keyword is bound as a value instead of being
    // written into the SQL.
    EXPECT_EQ(main().Data1->RecordSource(), QStringLiteral("Select * From calls Where [%1] like ?").arg(o.field));
    EXPECT_EQ(view(), QStringList{QStringLiteral("%1-in").arg(o.option)});
    EXPECT_EQ(main().DBGridCalls->Caption(), kResultsCaption);
  }
}

struct PatternCase {
  const char* keyword;
  const char* option;
  QStringList found;
};

class SearchPatterns : public SearchWindow, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(SearchPatterns, KeywordIsTheWholePattern) {
  const PatternCase& c = GetParam();
  // Seven rows; each field not named holds "-", so row 7's Comments is "-" and row 5's is empty.
  seed("1", {{"Customer Name", "William"}, {"Comments", "He said he came by at noon"}, {"Phone", "555-0101"}});
  seed("2", {{"Customer Name", "wilburt"}, {"Comments", "he came by"}, {"Phone", "555-01x1"}});
  seed("3", {{"Customer Name", "Wil"}, {"Comments", "came by, he did"}, {"Address", "12 Elm"}});
  seed("4", {{"Customer Name", "WIL"}, {"Comments", "100% done"}, {"Address", "1_ Elm"}});
  seed("5", {{"Customer Name", "Bill Wilson"}, {"Comments", ""}, {"Address", "12 elm"}});
  seed("6", {{"Customer Name", "O'Brien"}, {"Comments", "it's \"fine\""}, {"Time", "1/14/2025 9:15:00 AM"}});
  seed("7", {{"Customer Name", ""}, {"Time_Taken", "1/14/2025 7:15:00 AM"}});
  p.start();
  MessageBoxAnswerer answers;
  search(c.keyword, c.option);
  EXPECT_EQ(answers.count(), 0) << answers.texts.join("|").toStdString();
  EXPECT_EQ(view(), c.found);
  EXPECT_EQ(main().DBGridCalls->Caption(), kResultsCaption);
  // Still seven rows: none of the keywords that carry SQL text changed the table.
  EXPECT_EQ(p.db().count("calls"), 7);
}

// "#" matches one digit, so "555-01#1" finds 555-0101 but not 555-01x1, while "?" finds both;
// "[!w]*" finds Bill Wilson and O'Brien but not row 7's empty name; an empty keyword finds only
// fields that are exactly empty.
INSTANTIATE_TEST_SUITE_P(
    Keywords, SearchPatterns,
    ::testing::Values(PatternCase{"Wil*", "optByName", {"1", "2", "3", "4"}},
                      PatternCase{"Wil", "optByName", {"3", "4"}},  // no wildcard is added; case is ignored
                      PatternCase{"*son", "optByName", {"5"}}, PatternCase{"*he came by*", "optByComments", {"1", "2"}},
                      PatternCase{"he came by", "optByComments", {"2"}},
                      PatternCase{"", "optByComments", {"5"}},  // only the empty fields
                      PatternCase{"", "optByName", {"7"}}, PatternCase{"555-01#1", "optByPhone", {"1"}},
                      PatternCase{"555-01?1", "optByPhone", {"1", "2"}},
                      PatternCase{"[bw]il*", "optByName", {"1", "2", "3", "4", "5"}},
                      PatternCase{"[a-c]*", "optByName", {"5"}}, PatternCase{"[!w]*", "optByName", {"5", "6"}},
                      PatternCase{"1_ Elm", "optByAddress", {"4"}},  // % and _ are plain characters
                      PatternCase{"100%*", "optByComments", {"4"}},
                      PatternCase{"1/14/2025 9:15*", "optByTime", {"6"}},  // times match on their text
                      PatternCase{"*7:15:00 AM", "optByTimeTaken", {"7"}}, PatternCase{"O'Brien", "optByName", {"6"}},
                      PatternCase{"*'s \"fine\"", "optByComments", {"6"}}, PatternCase{"x' OR '1'='1", "optByName", {}},
                      PatternCase{"'; DELETE FROM calls; --", "optByName", {}},
                      PatternCase{"Wil\" OR 1=1 --", "optByName", {}},
                      PatternCase{"*] like ? or [Day]", "optByName", {}}));

// The second search runs alone: Monday finds rows 1 and 2, not only row 1 where both searches
// would agree.
TEST_F(SearchWindow, NewSearchReplacesThePreviousOne) {
  seed("1", {{"Customer Name", "Ann"}, {"Day", "Monday"}});
  seed("2", {{"Customer Name", "Bob"}, {"Day", "Monday"}});
  seed("3", {{"Customer Name", "Ann"}, {"Day", "Friday"}});
  p.start();
  search("Ann", "optByName");
  EXPECT_EQ(view(), QStringList({"1", "3"}));
  search("Monday", "optByDay");
  EXPECT_EQ(view(), QStringList({"1", "2"}));
}

// With no option chosen, one OK box with no icon appears, and the record source and rows stay as
// they were.
TEST_F(SearchWindow, NoFieldChosenTellsTheUserAndKeepsTheRows) {
  seed("1", {{"Customer Name", "Ann"}});
  seed("2", {{"Customer Name", "Bob"}});
  p.start();
  const QString before = main().Data1->RecordSource();
  MessageBoxAnswerer answers;
  open();
  typeKeyword("Ann");
  click("cmdSearch1");
  ASSERT_EQ(answers.count(), 1);
  EXPECT_EQ(answers.texts[0], "You Must Select a Field to Search");
  EXPECT_EQ(answers.titles[0], "Selvane");
  EXPECT_EQ(answers.buttons[0], QStringList({"OK"}));
  EXPECT_EQ(answers.icons[0], QMessageBox::NoIcon);
  EXPECT_EQ(main().Data1->RecordSource(), before);
  EXPECT_EQ(view(), QStringList({"1", "2"}));
  EXPECT_EQ(main().DBGridCalls->Caption(), kResultsCaption);
}

// A keyword the engine cannot take as a pattern is reported; the program
// goes on and the view, its caption and later refreshes stay as they were.
TEST_F(SearchWindow, InvalidKeywordIsReportedAndChangesNothing) {
  seed("1", {{"Customer Name", "Ann"}});
  seed("2", {{"Customer Name", "Bob"}});
  p.start();
  search("Bob", "optByName");
  ASSERT_EQ(view(), QStringList({"2"}));
  // Setting the caption to "kept" makes any rewrite by the failed searches visible.
  main().DBGridCalls->setCaption("kept");
  const QString before = main().Data1->RecordSource();

  // An unclosed '[' at the end and one at the start are both rejected, and the message quotes the
  // keyword.
  for (const QString& bad : {QString("[abc"), QString("Ann[")}) {
    SCOPED_TRACE(bad.toStdString());
    MessageBoxAnswerer answers;
    search(bad, "optByName");
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.titles[0], "Selvane");
    EXPECT_EQ(answers.texts[0], "The Search Keyword Is Not Valid\n\n'" + bad +
                                    "' is not a valid search pattern: a '[' has no closing ']'.");
    EXPECT_EQ(main().Data1->RecordSource(), before);
    EXPECT_EQ(view(), QStringList({"2"}));
    EXPECT_EQ(main().DBGridCalls->Caption(), "kept");
  }
  // The main window still exists, so the program went on after the error.
  EXPECT_NE(findWindow("frmSelvane"), nullptr);

  // The main window's own refresh still runs the last good search.
  controls(main()).mnuRefresh->trigger();
  settle();
  EXPECT_EQ(view(), QStringList({"2"}));
  // And a good keyword works again.
  search("A*", "optByName");
  EXPECT_EQ(view(), QStringList({"1"}));
}

// "&Clear" empties the keyword but keeps the option, lists every row under the all caption and
// leaves the window open.
TEST_F(SearchWindow, ClearShowsAllAndKeepsTheOption) {
  seed("1", {{"Customer Name", "Ann"}});
  seed("2", {{"Customer Name", "Bob"}});
  p.start();
  search("Ann", "optByName");
  ASSERT_EQ(view(), QStringList({"1"}));
  click("cmdClear");
  EXPECT_EQ(control_<QLineEdit>("txtSearch1")->text(), "");
  EXPECT_TRUE(control_<QRadioButton>("optByName")->isChecked());
  EXPECT_EQ(main().Data1->RecordSource(), "Select * From calls");
  EXPECT_EQ(view(), QStringList({"1", "2"}));
  EXPECT_EQ(main().DBGridCalls->Caption(), kAllCaption);
  EXPECT_NE(findWindow("frmSearch1"), nullptr);
}

// "&Exit" shows every row and closes the window; reopening it shows no keyword and no option, so
// nothing of the last search is kept.
TEST_F(SearchWindow, ExitShowsAllAndForgetsKeywordAndOption) {
  seed("1", {{"Customer Name", "Ann"}});
  seed("2", {{"Customer Name", "Bob"}});
  p.start();
  search("Ann", "optByName");
  ASSERT_EQ(view(), QStringList({"1"}));
  click("cmdExit");
  EXPECT_EQ(findWindow("frmSearch1"), nullptr);
  EXPECT_EQ(main().Data1->RecordSource(), "Select * From calls");
  EXPECT_EQ(view(), QStringList({"1", "2"}));
  EXPECT_EQ(main().DBGridCalls->Caption(), kAllCaption);

  open();
  EXPECT_EQ(control_<QLineEdit>("txtSearch1")->text(), "");
  for (const SearchOption& o : kSearchOptions) EXPECT_FALSE(control_<QRadioButton>(o.option)->isChecked()) << o.option;
}

// Unlike "&Exit", the close box leaves the filter and the results caption in force, and Refresh
// keeps them too.
TEST_F(SearchWindow, CloseBoxLeavesTheMainGridFiltered) {
  seed("1", {{"Customer Name", "Ann"}});
  seed("2", {{"Customer Name", "Bob"}});
  p.start();
  search("Ann", "optByName");
  QWidget* w = findWindow("frmSearch1");
  ASSERT_NE(w, nullptr);
  w->close();
  settle();
  EXPECT_EQ(findWindow("frmSearch1"), nullptr);
  EXPECT_EQ(view(), QStringList({"1"}));
  EXPECT_EQ(main().DBGridCalls->Caption(), kResultsCaption);

  // The main window's refresh keeps the search in force.
  controls(main()).mnuRefresh->trigger();
  settle();
  EXPECT_EQ(view(), QStringList({"1"}));

  open();
  EXPECT_EQ(control_<QLineEdit>("txtSearch1")->text(), "");
  // After reopening, "&Clear" still lists every row, though no option has been chosen in the new
  // window.
  click("cmdClear");
  EXPECT_EQ(view(), QStringList({"1", "2"}));
  EXPECT_EQ(main().DBGridCalls->Caption(), kAllCaption);
}

// A search touches neither the grid's colour nor its row-picked flag.
TEST_F(SearchWindow, SearchLeavesColourAndRowPickedFlag) {
  seed("1", {{"Customer Name", "Ann"}});
  p.start();
  // Both values of the flag are tried, with a colour set before each pass, so a search or clear
  // that forced either value would fail one pass.
  for (bool picked : {false, true}) {
    main().DBGridCalls->setRecordSelectors(picked);
    main().DBGridCalls->setBackColor(0x0000FF);
    search("Ann", "optByName");
    click("cmdClear");
    EXPECT_EQ(main().DBGridCalls->RecordSelectors(), picked);
    EXPECT_EQ(main().DBGridCalls->BackColor(), 0x0000FF);
  }
}

TEST_F(SearchWindow, HelpShowsTheSearchHelpInTheHelpWindow) {
  p.start();
  open();
  click("cmdHelp");
  QWidget* help = findWindow("frmHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  auto* box = help->findChild<QPlainTextEdit*>("txtHelp");
  ASSERT_NE(box, nullptr);
  const QString text = box->toPlainText();
  EXPECT_TRUE(text.startsWith("First Select the Field you want to search, Then")) << text.toStdString();
  EXPECT_TRUE(text.contains("distance, Nancy, etc..."));
  EXPECT_TRUE(text.endsWith("Global view of all Service Records "));
  // The length pins the whole help text, beyond the start, middle and end checked above.
  EXPECT_EQ(text.size(), 1012);

  // With the help window already open and its text changed by the user,
  // "&Help" brings the search help back; the category box keeps its text.
  auto* category = help->findChild<QComboBox*>("cbHelp");
  ASSERT_NE(category, nullptr);
  category->setEditText("Password");
  box->setPlainText("scribbled");
  click("cmdHelp");
  EXPECT_EQ(findWindow("frmHelp"), help);
  EXPECT_EQ(box->toPlainText(), text);
  EXPECT_EQ(category->currentText(), "Password");
}

}  // namespace
}  // namespace selvane::test
