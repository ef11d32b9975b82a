// "&Search" and "&Clear" of the history window: the chosen field, the
// keyword as the whole pattern, hostile and invalid keywords, a search
// without a field, and what each leaves of the caption, the keyword, the
// option and the row-picked flag.
#include "history_driver.h"

using namespace selvane;
using namespace selvane::test;

namespace {

const QString kSearchCaption = "<<<<RETURNED SEARCH RESULTS>>>>";
const QString kAllCaption = "All  Presently  Scheduled  Appointments";

// --- each option searches its own field ---

struct FieldCase {
  const char* option;
  const char* field;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.option; }

class SearchField : public HistoryDriver, public ::testing::WithParamInterface<FieldCase> {};

// Eight rows: row i holds "needle" in the i-th searchable field only and
// "hay" in the others, so a search of the wrong field finds another row.
TEST_P(SearchField, FindsTheRowWhoseChosenFieldMatches) {
  const QStringList searchable{"time",  "day",      "Customer Name", "Address",
                               "Phone", "Employee", "Comments",      "Time_Taken"};
  for (int i = 0; i < searchable.size(); ++i) {
    QStringList values;
    for (int f = 0; f < searchable.size(); ++f) values << quoted(f == i ? "Needle" : "hay");
    program.db().exec(QStringLiteral("INSERT INTO History (time, day, [Customer Name], Address, Phone, Employee, "
                                     "Comments, Time_Taken, Invoice) VALUES (%1, '%2')")
                          .arg(values.join(", "))
                          .arg(i));
  }
  open();

  search(GetParam().option, "needle");

  const QString expected = QString::number(searchable.indexOf(GetParam().field));
  EXPECT_EQ(shownInvoices(), QStringList{expected});
  EXPECT_EQ(caption(), kSearchCaption);
  // The keyword and the option stay as the user left them.
  EXPECT_EQ(control<QLineEdit>("txtSearch1")->text(), "needle");
  EXPECT_TRUE(control<QRadioButton>(GetParam().option)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Options, SearchField,
                         ::testing::Values(FieldCase{"OptByName", "Customer Name"},
                                           FieldCase{"optByAddress", "Address"}, FieldCase{"optByPhone", "Phone"},
                                           FieldCase{"optByTime", "time"}, FieldCase{"optByDay", "day"},
                                           FieldCase{"optByEmployee", "Employee"},
                                           FieldCase{"optByTimeTaken", "Time_Taken"},
                                           FieldCase{"optByComments", "Comments"}));

// --- the keyword is the whole pattern ---

struct KeywordCase {
  const char* what;
  QString keyword;
  QStringList invoices;  // the rows found, in table order
};

void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.what; }

class SearchKeyword : public HistoryDriver, public ::testing::WithParamInterface<KeywordCase> {
 protected:
  void SetUp() override {
    const char* names[] = {"Wilson", "Wilma", "Dawson", "wil", "O'Brien",          "50% off",
                           "a_b",    "axb",   "Bill",   "",    "Anne \"Ann\" Lee", "Robert'); DROP TABLE History; --"};
    for (int i = 0; i < int(std::size(names)); ++i) seed(QString::fromUtf8(names[i]), QString::number(i + 1));
  }
};

TEST_P(SearchKeyword, ListsTheRowsTheKeywordMatches) {
  open();
  search("OptByName", GetParam().keyword);
  EXPECT_EQ(shownInvoices(), GetParam().invoices);
  EXPECT_EQ(caption(), kSearchCaption);
  // Nothing typed reaches the statement: the table is whole.
  EXPECT_EQ(program.db().count("History"), 12);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, SearchKeyword,
    ::testing::Values(KeywordCase{"prefix", "Wil*", {"1", "2", "4"}}, KeywordCase{"suffix", "*son", {"1", "3"}},
                      KeywordCase{"no wildcard finds only equal names", "Wil", {"4"}},
                      KeywordCase{"case is ignored", "WILSON", {"1"}}, KeywordCase{"one character", "?ill", {"9"}},
                      KeywordCase{"a list of characters", "[BD]*", {"3", "9"}}, KeywordCase{"a digit", "#*", {"6"}},
                      KeywordCase{"an empty keyword finds empty names", "", {"10"}},
                      KeywordCase{"an apostrophe is text", "O'Brien", {"5"}},
                      KeywordCase{"double quotes are text", "Anne \"Ann\" Lee", {"11"}},
                      KeywordCase{"percent is no wildcard", "%", {}},
                      KeywordCase{"underscore is no wildcard", "a_b", {"7"}},
                      KeywordCase{"quote trick", "x' OR '1'='1", {}},
                      KeywordCase{"quote trick with a star", "*' OR ''='", {}},
                      KeywordCase{"statement in a name", "Robert'); DROP TABLE History; --", {"12"}},
                      KeywordCase{"statement as keyword", "*'; DELETE FROM History; --", {}}));

// --- a keyword that is no pattern ---

class SearchInvalid : public HistoryDriver {
 protected:
  void SetUp() override {
    seed("Wilson", "1");
    seed("Dawson", "2");
    seed("Wilma", "3");
  }
};

TEST_F(SearchInvalid, IsReportedAndTheViewStaysAsItWas) {
  open();
  search("OptByName", "Wil*");
  ASSERT_EQ(shownInvoices(), (QStringList{"1", "3"}));
  pickRow(1);
  const QString source = window()->Data1->RecordSource();

  {
    MessageBoxAnswerer answer("OK");
    search("OptByName", "Wil[");
    ASSERT_EQ(answer.count(), 1);
    EXPECT_EQ(answer.titles[0], "Selvane");
    EXPECT_TRUE(answer.texts[0].contains("Wil[")) << answer.texts[0].toStdString();
    EXPECT_TRUE(answer.texts[0].contains("Not Valid")) << answer.texts[0].toStdString();
  }
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "3"}));
  EXPECT_EQ(window()->Data1->recordset().currentIndex(), 1);
  EXPECT_EQ(window()->Data1->RecordSource(), source);
  EXPECT_EQ(caption(), kSearchCaption);
  EXPECT_TRUE(picked());
  EXPECT_EQ(control<QLineEdit>("txtSearch1")->text(), "Wil[");

  // The earlier search is still the one in force: "&Refresh" and a delete
  // run it again without meeting the bad keyword.
  seed("Wilbur", "4");
  click("cmdRefresh");
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "3", "4"}));
  pickRow(0);
  menu("mnuDeleteCurrent");
  EXPECT_EQ(shownInvoices(), (QStringList{"3", "4"}));
  EXPECT_EQ(storedInvoices(), (QStringList{"2", "3", "4"}));
}

TEST_F(SearchInvalid, BeforeAnySearchLeavesAllRowsAndNoCaption) {
  open();
  {
    MessageBoxAnswerer answer("OK");
    search("optByComments", "[a-");
    EXPECT_EQ(answer.count(), 1);
  }
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(caption(), "");
  click("cmdRefresh");
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "2", "3"}));
}

// --- no option chosen ---

TEST_F(SearchInvalid, WithoutAnOptionAsksForOneAndLeavesTheRows) {
  open();
  // A row written behind the window's back shows only if the view runs again.
  seed("Wilbur", "4");
  typeKeyword("Daw*");
  MessageBoxAnswerer answer("OK");
  click("cmdSearch");

  EXPECT_EQ(answer.texts, QStringList{"You Must Select a Field to Search"});
  EXPECT_EQ(answer.titles, QStringList{"Selvane"});
  EXPECT_EQ(answer.buttons.value(0), QStringList{"OK"});
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(window()->Data1->RecordSource(), "History");
  // The caption is set all the same.
  EXPECT_EQ(caption(), kSearchCaption);
}

// --- "&Clear" ---

TEST_F(SearchInvalid, ClearShowsAllRowsAndEmptiesTheKeyword) {
  open();
  search("optByPhone", "*");
  search("OptByName", "Daw*");
  ASSERT_EQ(shownInvoices(), QStringList{"2"});
  pickRow(0);

  click("cmdClear");

  EXPECT_EQ(shownInvoices(), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(caption(), kAllCaption);
  EXPECT_EQ(control<QLineEdit>("txtSearch1")->text(), "");
  EXPECT_TRUE(control<QRadioButton>("OptByName")->isChecked());
  EXPECT_TRUE(picked());
  EXPECT_EQ(window()->Data1->RecordSource(), "Select * From history");
}

// --- "&Refresh" after a search ---

TEST_F(SearchInvalid, RefreshRunsTheSearchAgain) {
  open();
  search("OptByName", "Wil*");
  ASSERT_EQ(shownInvoices(), (QStringList{"1", "3"}));
  seed("Wilbur", "4");
  seed("Dana", "5");
  program.db().exec("DELETE FROM History WHERE Invoice = '1'");

  click("cmdRefresh");

  EXPECT_EQ(shownInvoices(), (QStringList{"3", "4"}));
  EXPECT_EQ(caption(), kSearchCaption);
  EXPECT_EQ(control<QLineEdit>("txtSearch1")->text(), "Wil*");
}

}  // namespace
