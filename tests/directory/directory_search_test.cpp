// Searching the directory: one chosen field matched against the keyword as
// a pattern, typed text that must never change the statement, a keyword
// that is no pattern, no field chosen, and "&Clear".
#include <QMessageBox>

#include "directory_driver.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// The captions of the whole view and of search results, as in the filter tests.
const QString kCaption = "Customer Information";
const QString kSearchCaption = "<<<<RETURNED SEARCH RESULTS>>>>";

class DirectorySearch : public DirectoryDriver {
 protected:
  // Nine entries chosen to test the matching: names that differ only in case or length, empty
  // fields, apostrophes and double quotes, and '%' and '_' as text. seed doubles each apostrophe,
  // so "O'Brien" is stored as written.
  void seedDirectory() {
    seed({{"William", "12 Main Street", "555-0101", "gate code 4411"},
          {"Wilburt", "7 Mill Lane", "555-0199", ""},
          {"wilma", "Main Square 3", "(555) 777", "dog in yard"},
          {"Wil", "1 Wil Road", "555-01", "GATE CODE 9"},
          {"Bob", "", "555-0102", "call first"},
          {"Rob", "3 Bay View", "4711", ""},
          {"O'Brien", "5 O'Connell St", "555-9999", "it's \"urgent\""},
          {"100%", "50% Off Mall", "555_1", "a_c"},
          {"abc", "x", "y", "abc"}});
  }
};

// One search: a label for messages, the object name of the option to choose, the keyword to type,
// and the names expected in the grid.
struct SearchCase {
  const char* what;
  const char* option;
  const char* keyword;
  QStringList expected;
};
// Lets gtest print a case by its label in failure output.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.what; }

class SearchByField : public DirectorySearch, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchByField, ListsTheEntriesWhoseChosenFieldMatches) {
  const SearchCase c = GetParam();
  seedDirectory();
  open();
  search(c.option, QString::fromUtf8(c.keyword));

  EXPECT_EQ(sorted(shown()), sorted(c.expected)) << c.what;
  EXPECT_EQ(caption(), kSearchCaption);
  // What the user typed and chose stays for the next search.
  EXPECT_EQ(dir().txtSearch1->text(), QString::fromUtf8(c.keyword));
  // The option the user chose is still checked after the search.
  EXPECT_TRUE(dir().findChild<QRadioButton*>(c.option)->isChecked());
  // Nothing in the table changed.
  EXPECT_EQ(program.db().count("CustBase"), 9);
}

// The keyword is a pattern: '*' stands for any run, '?' for one character, '[..]' for one of a
// list and '#' for one digit, all without regard to case. "555-01##" matches 555-0101, 555-0199
// and 555-0102 but not "555-01", which lacks the two digits. An address "1 Wil Road" fails "Wil*"
// because it begins with "1 ". An empty keyword matches only empty fields.
INSTANTIATE_TEST_SUITE_P(
    Keywords, SearchByField,
    ::testing::Values(SearchCase{"a trailing star lists names that begin with the keyword",
                                 "OptByName",
                                 "Wil*",
                                 {"William", "Wilburt", "wilma", "Wil"}},
                      SearchCase{"no star lists only the equal name", "OptByName", "Wil", {"Wil"}},
                      SearchCase{"equal without regard to case", "OptByName", "WILLIAM", {"William"}},
                      SearchCase{"one character with ?", "OptByName", "?ob", {"Bob", "Rob"}},
                      SearchCase{"a bracket list", "OptByName", "[BR]ob", {"Bob", "Rob"}},
                      SearchCase{"address containing a word", "optByAddress", "*main*", {"William", "wilma"}},
                      SearchCase{"address not the name", "optByAddress", "Wil*", {}},
                      SearchCase{"phone with digits", "optByPhone", "555-01##", {"William", "Wilburt", "Bob"}},
                      SearchCase{"phone exact", "optByPhone", "4711", {"Rob"}},
                      SearchCase{"misc information in any case", "optbyMisc", "*gate code*", {"William", "Wil"}},
                      SearchCase{"an empty keyword lists the empty fields", "optbyMisc", "", {"Wilburt", "Rob"}},
                      SearchCase{"an empty address", "optByAddress", "", {"Bob"}},
                      SearchCase{"nothing matches", "OptByName", "Zed*", {}}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return "case" + std::to_string(i.index); });

// Text a user types is matched as typed: quotes, SQL and the other
// engine's wildcards change nothing in the statement.
INSTANTIATE_TEST_SUITE_P(
    HostileKeywords, SearchByField,
    ::testing::Values(SearchCase{"an apostrophe in a name", "OptByName", "O'Brien", {"O'Brien"}},
                      SearchCase{"an apostrophe and a star", "optByAddress", "*O'C*", {"O'Brien"}},
                      SearchCase{"double quotes", "optbyMisc", "*\"urgent\"", {"O'Brien"}},
                      SearchCase{"a quote that would close the text", "OptByName", "' or '1'='1", {}},
                      SearchCase{"a statement after a quote", "OptByName", "x'; DELETE FROM CustBase; --", {}},
                      SearchCase{"a closing bracket and a statement", "optbyMisc", "]) ; DROP TABLE CustBase; --", {}},
                      SearchCase{"percent is plain text", "OptByName", "100%", {"100%"}},
                      SearchCase{"percent does not stand for a run", "OptByName", "1%", {}},
                      SearchCase{"underscore is plain text", "optbyMisc", "a_c", {"100%"}},
                      SearchCase{"underscore does not stand for a character", "optbyMisc", "ab_", {}}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return "case" + std::to_string(i.index); });

// With no field chosen a message box is shown and the letter view and its statement stay, yet the
// caption still becomes the search caption.
TEST_F(DirectorySearch, WithNoFieldChosenTheViewStaysButTheCaptionChanges) {
  seedDirectory();
  open();
  press("cmdB");
  const QString before = recordSource();
  keyword("Wil*");
  {
    // The answerer clicks "OK" on each box shown inside these braces and records its text, title
    // and buttons; leaving the block ends it before the view is checked.
    MessageBoxAnswerer answer("OK");
    press("cmdSearch");
    ASSERT_EQ(answer.count(), 1);
    EXPECT_EQ(answer.texts[0], "You Must Select a Field to Search");
    EXPECT_EQ(answer.titles[0], "Selvane");
    EXPECT_EQ(answer.buttons[0], QStringList{"OK"});
  }
  EXPECT_EQ(shown(), QStringList{"Bob"});
  EXPECT_EQ(recordSource(), before);
  EXPECT_EQ(caption(), kSearchCaption);
}

// The parameter is a keyword that is no valid pattern.
class InvalidKeyword : public DirectorySearch, public ::testing::WithParamInterface<const char*> {};

// A valid name search first narrows the view to the four "Wil" names; the refused address search
// must then change neither the rows, the statement nor the caption, while the typed text stays in
// the box.
TEST_P(InvalidKeyword, IsReportedAndLeavesTheViewAsItWas) {
  const QString bad = QString::fromUtf8(GetParam());
  seedDirectory();
  open();
  search("OptByName", "Wil*");
  ASSERT_EQ(shown().size(), 4);
  const QString before = recordSource();
  const QStringList shownBefore = shown();

  choose("optByAddress");
  keyword(bad);
  {
    MessageBoxAnswerer answer("OK");
    press("cmdSearch");
    ASSERT_EQ(answer.count(), 1);
    EXPECT_EQ(answer.titles[0], "Selvane");
    EXPECT_TRUE(answer.texts[0].startsWith("The Search Keyword Is Not Valid")) << answer.texts[0].toStdString();
    // The text quotes the refused keyword and goes on after ": " with more detail, so only these
    // parts are compared.
    EXPECT_TRUE(answer.texts[0].contains("'" + bad + "' is not a valid search pattern: "))
        << answer.texts[0].toStdString();
    EXPECT_EQ(answer.icons[0], QMessageBox::Warning);
    EXPECT_EQ(answer.buttons[0], QStringList{"OK"});
  }
  EXPECT_EQ(shown(), shownBefore);
  EXPECT_EQ(recordSource(), before);
  EXPECT_EQ(caption(), kSearchCaption);
  EXPECT_EQ(dir().txtSearch1->text(), bad);

  // The search in force is still the one that runs at the next refresh.
  pickRow(rowShowing("Wilburt"));
  press("cmdDelete");
  EXPECT_EQ(sorted(shown()), sorted({"William", "wilma", "Wil"}));

  // And the window goes on searching.
  search("OptByName", "Bob");
  EXPECT_EQ(shown(), QStringList{"Bob"});
}

// An unclosed bracket, a trailing open bracket and a range from z down to a.
INSTANTIATE_TEST_SUITE_P(Keywords, InvalidKeyword, ::testing::Values("[abc", "*Main[", "[z-a]*"));

// When the first search is refused the plain caption stays, unlike a search with no field chosen,
// which changes it.
TEST_F(DirectorySearch, AnInvalidKeywordFirstKeepsTheCaptionOfTheWholeView) {
  seedDirectory();
  open();
  {
    MessageBoxAnswerer answer("OK");
    search("OptByName", "[W");
    EXPECT_EQ(answer.count(), 1);
  }
  // All nine entries still show, under the whole-view statement.
  EXPECT_EQ(shown().size(), 9);
  EXPECT_EQ(recordSource(), "Select * From custbase");
  EXPECT_EQ(caption(), kCaption);
}

// The keyword is checked even with no rows to search.
TEST_F(DirectorySearch, AnInvalidKeywordIsReportedOnAnEmptyDirectoryToo) {
  open();
  MessageBoxAnswerer answer("OK");
  search("optbyMisc", "*[gate*");
  ASSERT_EQ(answer.count(), 1);
  EXPECT_TRUE(answer.texts[0].startsWith("The Search Keyword Is Not Valid"));
  EXPECT_EQ(recordSource(), "Select * From custbase");
}

// Clear empties the keyword, shows all nine entries and gives back the plain caption, but leaves
// the phone option chosen.
TEST_F(DirectorySearch, ClearEmptiesTheKeywordAndShowsAllEntriesKeepingTheOption) {
  seedDirectory();
  open();
  search("optByPhone", "4711");
  ASSERT_EQ(shown(), QStringList{"Rob"});

  press("cmdClear");
  EXPECT_TRUE(dir().txtSearch1->text().isEmpty());
  EXPECT_EQ(shown().size(), 9);
  EXPECT_EQ(caption(), kCaption);
  EXPECT_TRUE(dir().optByPhone->isChecked());
}

TEST_F(DirectorySearch, OnlyOneFieldIsChosenAtATime) {
  open();
  // No option is chosen when the window opens; choosing one clears the other, as radio buttons do.
  EXPECT_FALSE(dir().OptByName->isChecked() || dir().optByAddress->isChecked() || dir().optByPhone->isChecked() ||
               dir().optbyMisc->isChecked());
  choose("OptByName");
  choose("optbyMisc");
  EXPECT_FALSE(dir().OptByName->isChecked());
  EXPECT_TRUE(dir().optbyMisc->isChecked());
}

}  // namespace
