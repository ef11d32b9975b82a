// The directory window's views: the letter buttons, "&Reset", the return
// to all entries on every activation (also after the main window's name
// lookup), the row-picked flag, "&Help" and the ways out.
#include <QCloseEvent>

#include "directory_driver.h"
#include "settings_help/frmHelp.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// The grid caption for the whole view and for a letter view; a search replaces it with
// kSearchCaption below, and only some actions bring it back.
const QString kCaption = "Customer Information";
const QString kSearchCaption = "<<<<RETURNED SEARCH RESULTS>>>>";

// Names that begin with no letter: only the whole view and a search find them.
const QStringList kNonLetterNames{"1st Plumbing", " Ann Leading", "'Quoted Co", "-Dash", "\xc3\x89mile"};

// For each letter an entry in capitals and one in lower case.
QStringList twoCaseNames() {
  // Two names per letter, 26 letters, so 52 names in all; the Reset check at the end of the letter
  // test adds these to kNonLetterNames to get the full count.
  QStringList names;
  for (char c = 'A'; c <= 'Z'; ++c) {
    names << QString(QChar(c)) + "upper";
    names << QString(QChar(c)).toLower() + "lower";
  }
  return names;
}

// Adds nothing to the driver; the tests use its seeding, window and grid helpers.
class DirectoryFilter : public DirectoryDriver {};

// The parameter is the letter whose button is pressed; the suite is instantiated once for each of
// 'A' to 'Z'.
class LetterButton : public DirectoryDriver, public ::testing::WithParamInterface<char> {};

TEST_P(LetterButton, ShowsTheNamesBeginningWithItsLetterInEitherCase) {
  const QChar letter(GetParam());
  // Letter buttons are named "cmd" plus the letter, except D, whose button is "CMDd"; the same
  // mapping recurs wherever a letter button is looked up.
  const QString button = letter == 'D' ? QString("CMDd") : "cmd" + QString(letter);
  // Every letter then has exactly one capital and one lower-case name to find, while the
  // non-letter names must be left out of every letter view.
  seedNames(twoCaseNames() + kNonLetterNames);
  open();

  auto* b = dir().findChild<QAbstractButton*>(button);
  ASSERT_NE(b, nullptr) << button.toStdString();
  EXPECT_EQ(b->text(), QString(letter));
  press(button);

  // The statement uses the lower-case letter with a '*' pattern and ends in a space; the next
  // check shows it still matches both cases.
  EXPECT_EQ(recordSource(), "select * from custbase where name like '" + QString(letter).toLower() + "*' ");
  EXPECT_EQ(sorted(shown()), sorted({QString(letter) + "upper", QString(letter).toLower() + "lower"}));
  // The filtered recordset is left on its first row.
  EXPECT_EQ(dir().dbCustBase->recordset().currentIndex(), 0);
  // A letter view keeps the plain caption, unlike a search.
  EXPECT_EQ(caption(), kCaption);

  press("cmdReset");
  // Reset shows every entry again: 52 two-case names plus the non-letter names.
  EXPECT_EQ(shown().size(), 52 + kNonLetterNames.size());
}

// Range excludes its end, so 'Z' + 1 is needed to include Z; each test is named after its letter,
// as "A".
INSTANTIATE_TEST_SUITE_P(AToZ, LetterButton, ::testing::Range('A', char('Z' + 1)),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

TEST_F(DirectoryFilter, TheLetterFilterIsExactlyTheQuotedStatement) {
  EXPECT_EQ(frmCustBase::letterFilter('A'), "select * from custbase where name like 'a*' ");
  // 44 counts the closing space after 'a*', which the statement needs in full.
  EXPECT_EQ(frmCustBase::letterFilter('A').size(), 44);
}

TEST_F(DirectoryFilter, NamesBeginningWithNoLetterShowOnlyInTheWholeView) {
  seedNames(QStringList{"Alder", "zulu"} + kNonLetterNames);
  open();
  QStringList byLetters;
  // Presses all 26 letter buttons and gathers every row each view shows; only "Alder" and "zulu"
  // may turn up.
  for (char c = 'A'; c <= 'Z'; ++c) {
    press(c == 'D' ? QString("CMDd") : "cmd" + QString(QChar(c)));
    byLetters << shown();
  }
  EXPECT_EQ(sorted(byLetters), sorted({"Alder", "zulu"}));

  press("cmdReset");
  EXPECT_EQ(sorted(shown()), sorted(QStringList{"Alder", "zulu"} + kNonLetterNames));
}

TEST_F(DirectoryFilter, ALetterThatBeginsNoNameGivesAnEmptyGridUntilReset) {
  seedNames({"Ann", "Bob", "Quentin's"});
  open();
  press("cmdZ");
  EXPECT_TRUE(shown().isEmpty());
  // With nothing matched the recordset is at both BOF and EOF, not on a row.
  EXPECT_TRUE(dir().dbCustBase->recordset().BOF() && dir().dbCustBase->recordset().atEOF());

  press("cmdReset");
  EXPECT_EQ(sorted(shown()), sorted({"Ann", "Bob", "Quentin's"}));
  // Reset's statement differs from a letter statement in case and has no trailing space.
  EXPECT_EQ(recordSource(), "Select * From custbase");
}

TEST_F(DirectoryFilter, ReturningFromTheHelpWindowShowsAllEntriesAgain) {
  seedNames({"Ann", "Bob", "Bea"});
  open();
  press("cmdB");
  ASSERT_EQ(shown().size(), 2);

  press("cmdHelp");
  QWidget* help = findWindow("frmHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // The help window must take the focus before the directory's view is checked, so the directory
  // has been deactivated.
  EXPECT_TRUE(selvane::test::waitUntilActive(help));
  settle();
  // The directory keeps its view while the help is in front.
  EXPECT_EQ(sorted(shown()), sorted({"Bob", "Bea"}));

  // Reactivating the directory, not closing the help, is what brings back every entry.
  returnToDirectory();
  EXPECT_EQ(sorted(shown()), sorted({"Ann", "Bob", "Bea"}));
}

// Activation resets the rows only: the search caption, the keyword and the chosen option all
// survive it.
TEST_F(DirectoryFilter, ReturningAfterASearchShowsAllEntriesAndKeepsTheSearchCaption) {
  seedNames({"Ann", "Bob"});
  open();
  search("OptByName", "Bob");
  ASSERT_EQ(shown(), QStringList{"Bob"});

  leaveAndReturn();
  EXPECT_EQ(sorted(shown()), sorted({"Ann", "Bob"}));
  EXPECT_EQ(caption(), kSearchCaption);
  EXPECT_EQ(dir().txtSearch1->text(), "Bob");
  EXPECT_TRUE(dir().OptByName->isChecked());
}

// Reset restores the rows but not the caption; Clear is what gives back the plain caption.
TEST_F(DirectoryFilter, ResetAfterASearchLeavesTheSearchCaptionUntilClear) {
  seedNames({"Ann", "Bob"});
  open();
  search("OptByName", "A*");
  ASSERT_EQ(shown(), QStringList{"Ann"});

  press("cmdReset");
  EXPECT_EQ(sorted(shown()), sorted({"Ann", "Bob"}));
  EXPECT_EQ(caption(), kSearchCaption);

  press("cmdClear");
  EXPECT_EQ(caption(), kCaption);
}

// The add cycle narrows the still-visible directory to the new customer's name while it is
// inactive; activating it shows every entry, the new one included, and the whole-view statement.
TEST_F(DirectoryFilter, AnAppointmentAddedMeanwhileNarrowsTheOpenDirectoryUntilItIsActivated) {
  seedNames({"Ann", "Bob", "Cy"});
  open();
  press("cmdA");

  focusMain();
  addAppointment({{"DBCCustomerName", "Nadia"}, {"txtPhone", "555-0101"}, {"txtAddress", "9 New Street"}});
  ASSERT_TRUE(dir().isVisible());
  EXPECT_EQ(shown(), QStringList{"Nadia"});

  returnToDirectory();
  EXPECT_EQ(sorted(shown()), sorted({"Ann", "Bob", "Cy", "Nadia"}));
  EXPECT_EQ(recordSource(), "Select * From custbase");
}

TEST_F(DirectoryFilter, ShowingTheDirectoryAfterAnAddShowsAllEntries) {
  seedNames({"Ann", "Bob"});
  start();
  addAppointment({{"DBCCustomerName", "Bob"}, {"txtPhone", "1"}, {"txtAddress", "A"}});
  // Before the directory is shown, the add leaves its recordset narrowed to the one name added.
  ASSERT_EQ(Forms::get<frmCustBase>().dbCustBase->recordset().RecordCount(), 1);

  reopen();
  // "Bob" already existed, and the whole view still has only one "Bob", so the add made no second
  // entry.
  EXPECT_EQ(sorted(shown()), sorted({"Ann", "Bob"}));
}

// The grid's RecordSelectors serves as the row-picked flag: off when the window opens, on after a
// pick, and kept through letter views, Reset, a search that finds nothing and switching windows.
TEST_F(DirectoryFilter, ThePickedFlagStaysOnUntilTheWindowCloses) {
  seedNames({"Ann", "Bob", "Bea"});
  open();
  EXPECT_FALSE(dir().dbGridCustBase->RecordSelectors());

  pickRow(1);
  EXPECT_TRUE(dir().dbGridCustBase->RecordSelectors());
  press("cmdB");
  EXPECT_TRUE(dir().dbGridCustBase->RecordSelectors());
  press("cmdReset");
  EXPECT_TRUE(dir().dbGridCustBase->RecordSelectors());
  search("OptByName", "zzz");
  EXPECT_TRUE(dir().dbGridCustBase->RecordSelectors());
  leaveAndReturn();
  EXPECT_TRUE(dir().dbGridCustBase->RecordSelectors());

  press("cmdExit");
  // The window is unloaded, so reopen builds a new one whose flag, caption, keyword and option all
  // start afresh.
  EXPECT_EQ(findWindow("frmCustBase"), nullptr);
  frmCustBase& again = reopen();
  EXPECT_FALSE(again.dbGridCustBase->RecordSelectors());
  EXPECT_EQ(caption(), kCaption);
  EXPECT_TRUE(dir().txtSearch1->text().isEmpty());
  EXPECT_FALSE(dir().OptByName->isChecked());
  EXPECT_EQ(sorted(shown()), sorted({"Ann", "Bob", "Bea"}));
}

// The three ways the user can leave the directory window.
enum class Way { ExitButton, FileExit, CloseBox };

class DirectoryExit : public DirectoryDriver, public ::testing::WithParamInterface<Way> {};

// Each way unloads only the directory while the main window stays; an add after that still writes
// the new name into CustBase.
TEST_P(DirectoryExit, UnloadsTheWindowOnlyAndTheAddCycleStillReachesTheDirectory) {
  seedNames({"Ann"});
  open();
  switch (GetParam()) {
    case Way::ExitButton: press("cmdExit"); break;
    case Way::FileExit: menu("mnuExit"); break;
    case Way::CloseBox:
      dir().close();
      settle();
      break;
  }
  EXPECT_EQ(findWindow("frmCustBase"), nullptr);
  EXPECT_TRUE(main().isVisible());

  focusMain();
  addAppointment({{"DBCCustomerName", "Nadia"}, {"txtPhone", "1"}, {"txtAddress", "A"}});
  // Reads the table, not a grid, because the directory window is gone.
  EXPECT_EQ(sorted(program.db().column("SELECT Name FROM CustBase")), sorted({"Ann", "Nadia"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, DirectoryExit, ::testing::Values(Way::ExitButton, Way::FileExit, Way::CloseBox),
                         [](const ::testing::TestParamInfo<Way>& i) {
                           // Gives each instance a readable test name.
                           return i.param == Way::ExitButton ? "ExitButton"
                                  : i.param == Way::FileExit ? "FileExit"
                                                             : "CloseBox";
                         });

}  // namespace
