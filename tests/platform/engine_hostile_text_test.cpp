// Texts a user may type, stored and found again exactly, changing no statement.
#include <gtest/gtest.h>

#include "platform/engine/connection.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;

namespace {

// Distinct from one another even without regard to case.
QStringList hostileTexts() {
  // Every text below reaches the engine only as a bound parameter or a row value. The list holds
  // quotes, statement separators, comment markers, brackets, the pattern characters * ? # % _,
  // backslashes, control whitespace, characters beyond the basic plane, several scripts and the
  // empty text: 29 literals, then 3 built in code, 32 in all.
  QStringList texts = {
      "O'Brien",
      "'",
      "''",
      "\"",
      "\"\"",
      "'; DROP TABLE calls;--",
      "\"; DROP TABLE calls;--",
      "]; DROP TABLE calls;--",
      "x' OR '1'='1",
      "x\" OR \"1\"=\"1",
      "[customer name]",
      "[",
      "]",
      "*?#%_",
      "a%b_c",
      "?",
      "? ?",
      "Now ()",
      "DELETE * From calls;",
      "--",
      "/* comment */",
      "\\",
      "\\'",
      "\t\n\r",
      " leading and trailing ",
      "😀👍🏽🇩🇪",
      "Ελληνικά 日本語 עברית العربية हिन्दी",
      "Zürich straße ÅSA",
      "",
  };
  // Two texts of 102,401 characters each: 100 * 1024 = 102,400, plus a final '1' or '2' that keeps
  // them distinct. The second is made of quotes.
  texts << QString(100 * 1024, u'x') + u'1';
  texts << QString(100 * 1024, u'\'') + u'2';
  // The byte length 10 ("nul" 3, the NUL 1, "inside" 6) is passed so that the conversion keeps the
  // embedded NUL and everything after it.
  texts << QString::fromUtf8("nul\0inside", 10);
  return texts;
}

// Cuts failure messages to 40 characters plus "..." so that the 100 KiB texts do not flood the
// test output.
std::string show(const QString& text) { return text.left(40).toStdString() + (text.size() > 40 ? "..." : ""); }

class HostileTextTest : public ::testing::Test {
 protected:
  // The test expects six tables; a text that ran as a DROP TABLE would leave fewer.
  void expectSchemaIntact() {
    EXPECT_EQ(db.column("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), QStringList{"6"});
  }
  // Declared before the connection, so the file exists before Connection::open runs, because
  // members are initialised in declaration order.
  test::TempDatabase db;
  std::unique_ptr<Connection> c = Connection::open(db.path());
};

}  // namespace

TEST_F(HostileTextTest, StoredByStatementAndFoundByEquality) {
  const QStringList texts = hostileTexts();
  // Phone and address get the suffixes "p" and "a", so the read-back can tell which field each
  // value went to.
  for (const QString& t : texts)
    ASSERT_EQ(c->execute("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)", {t, t + "p", t + "a"}), 1)
        << show(t);
  expectSchemaIntact();
  ASSERT_EQ(db.count("CustBase"), texts.size());
  for (const QString& t : texts) {
    // The texts differ even without regard to case, so each equality lookup must find exactly one
    // row, the empty text included. The row reads back as name, address, phone.
    const engine::ViewIds view = c->openView("Select * From custbase Where name = ?", {t});
    ASSERT_EQ(view.ids.size(), 1u) << show(t);
    // The four fields of the directory; the program's own folded name follows.
    EXPECT_EQ(c->readRow("CustBase", view.ids[0])->mid(0, 4), (QStringList{t, t + "a", t + "p", ""})) << show(t);
  }
  // Each delete must remove exactly one row, so no text widens the WHERE clause. Afterwards the
  // table is empty and all six tables remain.
  for (const QString& t : texts) EXPECT_EQ(c->execute("DELETE FROM custbase WHERE name = ?", {t}), 1) << show(t);
  EXPECT_EQ(db.count("CustBase"), 0);
  expectSchemaIntact();
}

TEST_F(HostileTextTest, StoredByRowAndReadBackExactly) {
  const QStringList texts = hostileTexts();
  std::vector<long long> ids;
  for (const QString& t : texts) ids.push_back(c->insertRow("calls", {"Customer Name", "Comments"}, {t, t}));
  expectSchemaIntact();
  const QStringList columns = c->columns("calls");
  // Positions are looked up by field name, not assumed, because the names contain spaces and the
  // order comes from the table.
  const int name = columns.indexOf("Customer Name"), comments = columns.indexOf("Comments");
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QStringList row = *c->readRow("calls", ids[size_t(i)]);
    EXPECT_EQ(row[name], texts[i]) << show(texts[i]);
    EXPECT_EQ(row[comments], texts[i]) << show(texts[i]);
    // Doubling the comment gives 204,804 characters for the longest texts, which checks an update
    // of an existing row as well as an insert.
    c->updateRow("calls", ids[size_t(i)], {"Comments"}, {texts[i] + texts[i]});
    EXPECT_EQ(c->readRow("calls", ids[size_t(i)])->value(comments), texts[i] + texts[i]) << show(texts[i]);
  }
}

TEST_F(HostileTextTest, KeywordWithoutPatternCharactersFindsItself) {
  const QStringList texts = hostileTexts();
  for (const QString& t : texts) c->insertRow("History", {"Customer Name"}, {t});
  for (const QString& t : texts) {
    // Texts holding *, ?, # or [ are skipped because like reads those as pattern characters. All
    // others, including % and _, stand for themselves, so like acts as an equality that ignores
    // case.
    if (t.contains(u'*') || t.contains(u'?') || t.contains(u'#') || t.contains(u'[')) continue;
    const engine::ViewIds view = c->openView("Select * From history Where [customer name] like ?", {t});
    ASSERT_EQ(view.ids.size(), 1u) << show(t);
    EXPECT_EQ(c->readRow("History", view.ids[0])->value(2), t) << show(t);
  }
  expectSchemaIntact();
}
