// `like` keywords and text comparison without regard to case.
#include <gtest/gtest.h>

#include "platform/engine/connection.h"
#include "platform/engine/errors.h"
#include "platform/engine/sql_functions.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;
using engine::LikePattern;
using engine::PatternError;

namespace {

// One row of the truth table: whether the pattern must match the whole text.
struct Case {
  const char* pattern;
  const char* text;
  bool matches;
};

// The pattern must cover the whole text: "*son" fails on "Sonny" because that text does not end in
// "son". Case is ignored but accents are not, so "EMILE" misses "émile". ? takes one code point,
// so a surrogate pair counts once, and # accepts a digit from any script. This same table also
// seeds the History rows of the file tests below.
const Case kCases[] = {
    // * any run, none included
    {"a*", "alice", true},
    {"a*", "Andy", true},
    {"a*", "a", true},
    {"a*", "bob", false},
    {"*son", "Jackson", true},
    {"*son", "Sonny", false},
    {"*ance*", "distance", true},
    {"*anc*", "Nancy", true},
    {"*ance*", "Nancy", false},
    {"*he came by*", "so he came by at noon", true},
    {"*a*b*", "xxaYYbzz", true},
    {"*a*b*", "xxbYYazz", false},
    {"*", "", true},
    {"**", "x", true},
    {"", "", true},
    {"", "a", false},
    {"a*", "a\nb", true},
    // ? exactly one character
    {"?", "a", true},
    {"?", "", false},
    {"?", "ab", false},
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    // # one digit
    {"#", "5", true},
    {"#", "x", false},
    {"##-##", "12-34", true},
    {"##-##", "12-3x", false},
    // lists
    {"[abc]", "b", true},
    {"[abc]", "d", false},
    {"[a-c]x", "Bx", true},
    {"[A-C]x", "bx", true},
    {"[a-cx-z]", "y", true},
    {"[!a-c]", "d", true},
    {"[!a-c]", "b", false},
    {"[!a-c]", "B", false},
    {"[a-]", "-", true},
    {"[*]", "*", true},
    {"a[*]b", "axb", false},
    {"a[?]", "a?", true},
    {"a[?]", "ab", false},
    {"[#]", "#", true},
    {"[#]", "1", false},
    {"[]a", "a", true},
    {"[!]", "x", true},
    // everything else stands for itself
    {"%", "%", true},
    {"%", "abc", false},
    {"_", "_", true},
    {"_", "a", false},
    {"100%", "100%", true},
    {"a]b", "a]b", true},
    {"a!b", "a!b", true},
    {"a-b", "a-b", true},
    {"'", "'", true},
    // case, for every script
    {"é*", "Émile", true},
    {"ÉMILE", "émile", true},
    {"EMILE", "émile", false},
    {"[à-ý]", "É", true},
    {"ω*", "ΩMEGA", true},
    {"straße", "STRAẞE", true},
    {"ЖУК", "жук", true},
    // one character is one code point, also beyond the basic plane
    {"?", "😀", true},
    {"??", "😀", false},
    {"*😀*", "hi 😀 there", true},
    {"a?b", "a😀b", true},
    {"#", "٣", true},
};

// Builds the message in SQL order, text first, e.g. 'Nancy' like '*ance*'.
std::string describe(const Case& c) { return std::string("'") + c.text + "' like '" + c.pattern + "'"; }

}  // namespace

// Checks the class alone, with no database. fromUtf8 is used because the literals hold UTF-8.
TEST(LikePattern, TableOfCases) {
  for (const Case& c : kCases)
    EXPECT_EQ(LikePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.text)), c.matches) << describe(c);
}

// The second argument names the escape character. An escaped * or [ is then a plain character, so
// "a\\*" matches "a*" but not "ab".
TEST(LikePattern, EscapeMakesTheNextCharacterPlain) {
  EXPECT_TRUE(LikePattern("a\\*", U'\\').matches("a*"));
  EXPECT_FALSE(LikePattern("a\\*", U'\\').matches("ab"));
  EXPECT_TRUE(LikePattern("\\[x", U'\\').matches("[x"));
}

// Each keyword is malformed: a list left unclosed, a '[' at the end, or the reversed range
// "[z-a]". The constructor must throw, so a bad keyword is reported before any text is compared.
TEST(LikePattern, InvalidKeywords) {
  for (const char* keyword : {"[abc", "a[", "[!", "[", "x[a-c", "[z-a]", "*[*"})
    EXPECT_THROW(LikePattern{QString::fromUtf8(keyword)}, PatternError) << keyword;
  // The message must quote the keyword as typed and say what is wrong with it; ADD_FAILURE covers
  // the case where the constructor returns.
  try {
    LikePattern{QStringLiteral("[a")};
    ADD_FAILURE() << "'[a' was taken";
  } catch (const PatternError& e) {
    EXPECT_STREQ(e.what(), "'[a' is not a valid search pattern: a '[' has no closing ']'.");
  }
}

// Case is folded for every script, ẞ against ß included, but accents stay. The three-byte
// string_views keep the embedded NUL, so the comparison goes past it and finds b and c different.
// In the order, ASCII "ZED" comes before "émile", and the last line checks that swapping the
// arguments swaps the sign.
TEST(CompareWithoutCase, EqualityAndOrder) {
  using engine::compareWithoutCase;
  EXPECT_EQ(compareWithoutCase("No", "no"), 0);
  EXPECT_EQ(compareWithoutCase("Émile", "éMILE"), 0);
  EXPECT_EQ(compareWithoutCase("STRAẞE", "straße"), 0);
  EXPECT_NE(compareWithoutCase("Emile", "Émile"), 0);
  EXPECT_NE(compareWithoutCase("abc", "abcd"), 0);
  EXPECT_NE(compareWithoutCase(std::string_view("a\0b", 3), std::string_view("a\0c", 3)), 0);
  EXPECT_LT(compareWithoutCase("apple", "BANANA"), 0);
  EXPECT_LT(compareWithoutCase("ZED", "émile"), 0);
  EXPECT_GT(compareWithoutCase("Émile", "zed"), 0);
  EXPECT_EQ(compareWithoutCase("a", "B") < 0, compareWithoutCase("B", "a") > 0);
}

// Texts alike in ASCII up to a letter outside it, or up to the end of one.
TEST(CompareWithoutCase, AsciiThenOtherLetters) {
  // A common ASCII prefix decides nothing by itself: "no" sorts before "noé" because it is
  // shorter, "nö" sorts after "NO", and "abcÉ" sorts after "ABCf".
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"noÉ", "NOé", 0},   {"no", "noé", -1}, {"noé", "no", 1},  {"nö", "NO", 1},     {"No", "NÖ", -1},
      {"abcÉ", "ABCf", 1}, {"ÉA", "éa", 0},   {"", "é", -1},     {"é", "", 1},        {"Yes", "yesß", -1},
      {"NO", "nO", 0},     {"na", "No", -1},  {"zÉ", "ZéÃ", -1}, {"é", "É", 0},
  };
  for (const auto& c : cases) {
    const int got = engine::compareWithoutCase(c.a, c.b);
    // Only the sign is checked, so the result is cut to -1, 0 or 1.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " / " << c.b;
  }
}

namespace {

class PatternsInFile : public ::testing::Test {
 protected:
  // Several cases share a text (for example "Nancy", "a" or ""), so the table can hold duplicate
  // rows. The tests therefore ask whether any row matches.
  void seed() {
    for (const Case& c : kCases) {
      // One history row per text; the keyword must find it exactly as LikePattern does.
      c_->insertRow("History", {"Customer Name"}, {QString::fromUtf8(c.text)});
    }
  }
  test::TempDatabase db;
  // Declared after db, so the connection opens a file that already exists.
  std::unique_ptr<Connection> c_ = Connection::open(db.path());
};

}  // namespace

// Checks both directions: the view holds a row with the case's text exactly when the table says it
// matches, and every row it returns passes LikePattern. The SQL path and the class must therefore
// agree.
TEST_F(PatternsInFile, KeywordParametersMatchAsTheTableSays) {
  seed();
  const QString source = "Select * From history Where [customer name] like ?";
  for (const Case& c : kCases) {
    const QString pattern = QString::fromUtf8(c.pattern);
    const engine::ViewIds view = c_->openView(source, {pattern});
    bool found = false;
    for (long long id : view.ids) found = found || c_->readRow("History", id)->value(2) == QString::fromUtf8(c.text);
    EXPECT_EQ(found, c.matches) << describe(c);
    // Every row the view holds does match.
    for (long long id : view.ids)
      EXPECT_TRUE(LikePattern(pattern).matches(c_->readRow("History", id)->value(2))) << describe(c);
  }
}

// "in > 0" keeps the check from passing with an empty match. in + out == all shows that not like
// returns exactly the seeded rows that like leaves out.
TEST_F(PatternsInFile, NotLikeIsTheComplement) {
  seed();
  const size_t all = c_->openView("History").ids.size();
  const size_t in = c_->openView("Select * From history Where [customer name] like ?", {"*a*"}).ids.size();
  const size_t out = c_->openView("Select * From history Where [customer name] not like ?", {"*a*"}).ids.size();
  EXPECT_GT(in, 0u);
  EXPECT_EQ(in + out, all);
}

// "ÅSA" finds both "Åsa" and "åsa", giving 2. "Ann " finds nothing because the trailing space is
// kept. "<> ?" leaves 6 - 2 = 4 rows, and the delete removes the same 2 rows.
TEST_F(PatternsInFile, EqualityIgnoresCaseForEveryLetter) {
  for (const char* name : {"Émile", "straße", "Ωmega", "Ann", "Åsa", "åsa"})
    c_->insertRow("CustBase", {"Name"}, {name});
  const QString byName = "Select * From custbase Where name = ?";
  const struct {
    const char* name;
    size_t rows;
  } cases[] = {{"émile", 1}, {"ÉMILE", 1}, {"EMILE", 0}, {"STRAẞE", 1},
               {"ωMEGA", 1}, {"aNN", 1},   {"ÅSA", 2},   {"Ann ", 0}};
  for (const auto& k : cases) EXPECT_EQ(c_->openView(byName, {k.name}).ids.size(), k.rows) << k.name;
  EXPECT_EQ(c_->openView("Select * From custbase Where name <> ?", {"ÅSA"}).ids.size(), 4u);
  EXPECT_EQ(c_->execute("DELETE FROM custbase WHERE name = ?", {"åSA"}), 2);
}

// Runs first with no rows and then with the seeded ones, so a bad pattern is reported even when
// there is nothing to compare. Parameter, literal and DELETE forms must all throw and delete
// nothing; "*" afterwards returns every row.
TEST_F(PatternsInFile, InvalidKeywordIsReportedWithAnEmptyOrAFullTable) {
  const QString search = "Select * From history Where [customer name] like ?";
  for (bool full : {false, true}) {
    if (full) seed();
    const int before = db.count("History");
    EXPECT_THROW(c_->openView(search, {"[abc"}), PatternError) << full;
    EXPECT_THROW(c_->openView("select * from history where [customer name] like 'x[' "), PatternError) << full;
    EXPECT_THROW(c_->execute("DELETE FROM history WHERE [customer name] like ?", {"*["}), PatternError) << full;
    EXPECT_EQ(db.count("History"), before);
    // The connection goes on working after the report.
    EXPECT_EQ(c_->openView(search, {"*"}).ids.size(), size_t(before));
  }
}

// With the rows "[oops" and "y*" both present, the bad one still throws. Once its row is deleted,
// only "y" like "y*" is left: 1 row.
TEST_F(PatternsInFile, InvalidPatternInAFieldIsReportedToo) {
  // A pattern that comes from the file rather than from the statement.
  c_->insertRow("CustBase", {"Name", "Address"}, {"x", "[oops"});
  EXPECT_THROW(c_->openView("Select * From custbase Where name like address"), PatternError);
  c_->insertRow("CustBase", {"Name", "Address"}, {"y", "y*"});
  EXPECT_THROW(c_->openView("Select * From custbase Where name like address"), PatternError);
  c_->execute("DELETE FROM custbase WHERE name = ?", {"x"});
  EXPECT_EQ(c_->openView("Select * From custbase Where name like address").ids.size(), 1u);
}
