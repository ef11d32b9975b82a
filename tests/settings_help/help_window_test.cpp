// The help window driven as a user does: the start text, the nine
// categories with their texts, anything else falling back to the text on
// adding, and one window shared by every command that shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "history/frmHistory.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "support/main_window.h"
#include "support/program.h"
#include "support/ui.h"

namespace selvane {
namespace {

using test::controls;

const QString kWindow = "frmHelp";
// The padding is compared exactly: 32 blanks, the title, 55 blanks, then the instruction.
const QString kStartText =
    QString(32, ' ') + "Selvane Help Library" + QString(55, ' ') + "Choose the category and click Find Now";
// The doubled blank is part of the expected combo text.
const QString kChoose = "Choose a  Help Category";

struct HelpCase {
  const char* category;
  const char* text;
};

// The texts as the users have always read them, odd blanks and spellings included.
const HelpCase kHelp[] = {
    HelpCase{"Records(Adding)",
             "To Add a new appointment click the Add New button, fill in all the information for the appointment  "
             "in the text boxes on the bottom, then click the Update button."},
    HelpCase{"Records(Deleting)",
             "To Delete an appointment from the databasefirst select the record you want to delete then either cho"
             "ose the delete button or the delete current record from the delete menu.  Note: Deleting a record fr"
             "om the Appointments records will not delete it from the History records thus a record of the appoint"
             "ment information is kept for later viewing."},
    HelpCase{"Records(Editing)",
             "Select the record you want to edit from the chart then make your changes in the text boxes on the bo"
             "ttom then click the update button"},
    HelpCase{"Records(Searching)",
             "There are seperate search engines for the present appointments, History and the customer base.They a"
             "ll function the same way: First Select the Field you want to search, Then after typing your key word"
             " in box, push the Search button. You can Also use the WILD CARD character * when unsure of spelling."
             " Example: To find all Customer Names that start with {Wil} Would be Wil* .It could return William or"
             " Wilburt Etc...To find words ending with {son} You could search on *son wich could return words like"
             " Tamberson or Jackson etc...and You can also put your key word(s) between two WILD CARD characters l"
             "ike: *he came by* will return a phrase from a comments Field containing the words {he came by}. Or u"
             "se on one word like this: *ance* will return all words containing the letters {anc} in them - distan"
             "ce,Nancy, etc...For a new Search clear keyword box and start over.After Finding Your Selection, You "
             "Can Edit, or delete the Service call if you wish, however Keep the Search menu up As long as you wis"
             "h to work with Your Selected record, because the Exit button will clear your search and return you t"
             "o Global view of all Service Records"},
    HelpCase{"Late Moniter",
             "When you enable the Late Moniter it will search the present appointments once per minute and warn yo"
             "u if there is an appointment that still exists whose time is past the present time. After being noti"
             "fied of a late call they can be easily found by choosing [check for lates] from the [Appointment men"
             "u]. Then you can remove or make any necessary adjustments to its scheduled time.You can enable monit"
             "er on when selvane starts (look under the  settings settings menu)"},
    HelpCase{"Checking for late appointments",
             " After being notified of a late call they can be easily found by choosing [check for lates] from the"
             " [Appointment menu]. Then you can remove or make any necessary adjustments to its scheduled time."},
    HelpCase{"Directory",
             "The Directory can be accessed from the menu bar. It keeps the name,phone and address of from every c"
             "ustomer that you have ever taken an appointment for. You can edit or delete records, search them, or"
             " add a special note under the misc. info field"},
    HelpCase{"Password", "You can set a password for selvane so that only you can access it. look under settings."},
    HelpCase{"Field entrys",
             "Field entrys can be set for frequent customers, employees or invoice numbers. see settings menu."}};

// Linear search of kHelp. An unknown category gives an empty string, so a mistyped key in a test
// would expect an empty box.
QString helpFor(const QString& category) {
  for (const HelpCase& c : kHelp)
    if (category == c.category) return c.text;
  return {};
}

class Help : public ::testing::Test {
 protected:
  // The program starts before every test, so every test begins with the main window loaded.
  void SetUp() override { p.start(); }

  // Opens the window through the main menu. If no window turns up, the EXPECT only records a
  // failure and null is returned, so callers that need the window assert on it.
  QWidget* openFromMain() {
    controls(p.main()).mnuSelvaneHelp->trigger();
    test::settle();
    QWidget* w = test::findWindow(kWindow);
    EXPECT_TRUE(w && w->isVisible());
    return w;
  }
  // Controls are looked up by window name on every call, so after the window is unloaded and shown
  // again these return the new controls.
  QPlainTextEdit* box() { return test::findControl<QPlainTextEdit>(kWindow, "txtHelp"); }
  QComboBox* combo() { return test::findControl<QComboBox>(kWindow, "cbHelp"); }
  void findNow() {
    QTest::mouseClick(test::findControl<QPushButton>(kWindow, "Command1"), Qt::LeftButton);
    test::settle();
  }
  // Picks an entry from the list.
  void pick(const QString& category) {
    QComboBox* c = combo();
    // Only an exact, case-sensitive entry counts. A failed ASSERT in this void helper returns from
    // the helper, not from the test.
    const int index = c->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << category.toStdString();
    c->setCurrentIndex(index);
    ASSERT_EQ(c->currentText(), category);
  }
  // Select-all followed by Delete empties the combo's edit before typing. An empty `text`
  // therefore leaves the edit blank, and the combo must be editable or `lineEdit()` is null.
  void typeCategory(const QString& text) {
    QLineEdit* edit = combo()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    ASSERT_EQ(combo()->currentText(), text);
  }

  test::Program p;
};

TEST_F(Help, LoadsWithTheStartTextAndTheCategories) {
  QWidget* w = openFromMain();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Selvane Help");
  EXPECT_EQ(box()->toPlainText(), kStartText);
  EXPECT_FALSE(box()->isReadOnly());
  EXPECT_TRUE(box()->font().bold());
  EXPECT_EQ(box()->font().pointSize(), 12);
  EXPECT_EQ(combo()->currentText(), kChoose);
  QStringList listed;
  for (int i = 0; i < combo()->count(); ++i) listed << combo()->itemText(i);
  // The listed order differs from kHelp: "Field entrys" comes before "Directory" and "Password".
  EXPECT_EQ(listed,
            (QStringList{"Records(Adding)", "Records(Deleting)", "Records(Editing)", "Records(Searching)",
                         "Late Moniter", "Checking for late appointments", "Field entrys", "Directory", "Password"}));
  EXPECT_EQ(test::findControl<QPushButton>(kWindow, "Command1")->text(), "&Find Now");

  // A sizable window whose controls keep their places.
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  // The window is enlarged by 200 by 150 pixels; the box and the combo must keep their design
  // rectangles rather than stretch.
  w->resize(w->width() + 200, w->height() + 150);
  test::settle();
  EXPECT_EQ(box()->geometry(), twipsRect(120, 120, 6495, 3375));
  EXPECT_EQ(combo()->geometry(), twipsRect(1440, 3720, 2535, 315));
}

// One instance per kHelp entry, nine in all, each run with both picking and typing.
class HelpCategory : public Help, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpCategory, FindNowShowsItsText) {
  openFromMain();
  pick(GetParam().category);
  findNow();
  EXPECT_EQ(box()->toPlainText(), QString(GetParam().text));
  // Find Now fills the box without rewriting the combo's text.
  EXPECT_EQ(combo()->currentText(), GetParam().category) << "the combo keeps its text";
}

TEST_P(HelpCategory, TypedExactlyItMatchesToo) {
  openFromMain();
  typeCategory(GetParam().category);
  findNow();
  EXPECT_EQ(box()->toPlainText(), QString(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Categories, HelpCategory, ::testing::ValuesIn(kHelp));

// Matching is exact, so a change of case, a leading or trailing blank, a doubled blank or added
// punctuation all fall back to the Adding text. Even the initial "Choose a  Help Category" text
// gives the Adding text on Find Now.
TEST_F(Help, AnyOtherTextGivesTheTextOnAdding) {
  openFromMain();
  const QString adding = helpFor("Records(Adding)");
  findNow();
  EXPECT_EQ(box()->toPlainText(), adding) << "the initial combo text";
  for (const QString& typed :
       {"password", "PASSWORD", " Password", "Password ", "Late  Moniter", "Directory.", "records(deleting)", "Help"}) {
    // The box is reset to another category's text before each typed case, so the Adding text must
    // be written again each time rather than merely left over.
    pick("Directory");
    findNow();
    ASSERT_EQ(box()->toPlainText(), helpFor("Directory"));
    typeCategory(typed);
    findNow();
    EXPECT_EQ(box()->toPlainText(), adding) << typed.toStdString();
    EXPECT_EQ(combo()->currentText(), typed);
  }
  // An empty combo text also falls back to the Adding text.
  typeCategory("");
  findNow();
  EXPECT_EQ(box()->toPlainText(), adding) << "an empty text";
}

// Selecting an entry alone changes nothing; the text only changes on Find Now, and it stays until
// the next Find Now.
TEST_F(Help, PickingWithoutFindNowLeavesTheText) {
  openFromMain();
  pick("Password");
  EXPECT_EQ(box()->toPlainText(), kStartText);
  findNow();
  EXPECT_EQ(box()->toPlainText(), helpFor("Password"));
  pick("Late Moniter");
  EXPECT_EQ(box()->toPlainText(), helpFor("Password"));
}

TEST_F(Help, OneWindowForEveryCommandUntilItIsClosed) {
  QWidget* w = openFromMain();
  pick("Password");
  findNow();

  // The History window's own Help button must reuse the open help window and keep its category and
  // text.
  controls(p.main()).mnuViewHistory->trigger();
  test::settle();
  auto* historyHelp = test::findControl<QPushButton>("frmHistory", "cmdHelp");
  ASSERT_NE(historyHelp, nullptr);
  QTest::mouseClick(historyHelp, Qt::LeftButton);
  test::settle();
  EXPECT_EQ(test::findWindow(kWindow), w) << "no second help window";
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(combo()->currentText(), "Password");
  EXPECT_EQ(box()->toPlainText(), helpFor("Password"));
  int helpWindows = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == kWindow && !top->property("selvaneUnloaded").toBool()) ++helpWindows;
  EXPECT_EQ(helpWindows, 1);

  // The close box unloads it; the next showing starts afresh.
  w->close();
  test::settle();
  EXPECT_EQ(test::findWindow(kWindow), nullptr);
  openFromMain();
  EXPECT_EQ(box()->toPlainText(), kStartText);
  EXPECT_EQ(combo()->currentText(), kChoose);
}

}  // namespace
}  // namespace selvane
