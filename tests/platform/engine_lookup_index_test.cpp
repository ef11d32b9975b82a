// The lookups of single rows read an index, not the table: the add cycle's
// directory lookup ("name = ?", without regard to case) reads the index on
// the folded names, and still finds exactly the entries whose name equals
// the typed one, whoever wrote them: the program, or the stock sqlite3
// tool, which knows nothing of the folded column. The late-monitor row of
// an appointment without a link is found through the link's index.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QProcess>

#include "platform/engine/connection.h"
#include "platform/engine/dialect.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;

namespace {

const QString kLookup = QStringLiteral("Select * From custbase Where name = ?");

QString tool(const QString& path, const QString& sql) {
  QProcess p;
  p.start("sqlite3", {path, sql});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

// The phones of the entries the lookup lists, in row order.
QStringList phonesFound(Connection& c, const QString& name) {
  QStringList phones;
  const engine::ViewIds view = c.openView(kLookup, {name});
  const int phone = int(c.columns("custbase").indexOf("Phone"));
  for (long long id : view.ids) phones << c.readRow("custbase", id)->value(phone);
  return phones;
}

class FoldedName : public ::testing::Test {
 protected:
  test::TempDatabase db;
  std::unique_ptr<Connection> c = Connection::open(db.path());
  void programAdds(const QString& name, const QString& phone) {
    c->execute("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)", {name, phone, ""});
  }
};

}  // namespace

// SQLite's plan for a record source, one step a line.
QString planOf(Connection& c, const QString& recordSource) {
  const QString sql = engine::translateRecordSource(recordSource).sql;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(c.handle(), ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) !=
      SQLITE_OK)
    return "no plan for " + sql;
  QStringList plan;
  while (sqlite3_step(st) == SQLITE_ROW)
    plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return plan.join(" | ");
}

TEST_F(FoldedName, LookupsReadAnIndexNotTheTable) {
  struct Case {
    const char* recordSource;
    const char* index;
  };
  const Case cases[] = {
      {"Select * From custbase Where name = ?", "CustBase_NameKey"},
      {"Select * From overdue Where (AppointmentKey Is Null Or AppointmentKey In ('')) And when = ? And done = ?",
       "Overdue_AppointmentKey"},
  };
  for (const Case& k : cases) {
    const QString plan = planOf(*c, k.recordSource);
    EXPECT_TRUE(plan.contains(k.index)) << plan.toStdString();
    EXPECT_FALSE(plan.contains("SCAN")) << plan.toStdString();
  }
}

TEST_F(FoldedName, FindsEveryEntryEqualWithoutCaseWhoeverWroteIt) {
  programAdds("Jackson", "p1");
  programAdds("émile zola", "p2");
  programAdds("Old Name", "p3");
  // Written by the stock tool while the program has the file open: a new
  // entry, a renamed one, and one whose name differs only in case.
  ASSERT_EQ(tool(db.path(),
                 "INSERT INTO CustBase (Name, Phone) VALUES ('ÉMILE ZOLA', 't1');"
                 "INSERT INTO CustBase (Name, Phone) VALUES ('Wilson', 't2');"
                 "UPDATE CustBase SET Name = 'New Name' WHERE Name = 'Old Name';"),
            "");
  struct Case {
    const char* typed;
    QStringList phones;
  };
  const Case cases[] = {
      {"JACKSON", {"p1"}},          {"jackson", {"p1"}},   {"Jacksonx", {}},
      {"Émile Zola", {"p2", "t1"}}, {"WILSON", {"t2"}},    {"new name", {"p3"}},
      {"Old Name", {}},             {"", {}},              {"Jack", {}},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& k : cases) EXPECT_EQ(phonesFound(*c, k.typed), k.phones) << k.typed << " round " << round;
    // Opened again, the program folds what the tool wrote; the answers stay.
    c = Connection::open(db.path());
    EXPECT_EQ(db.column("SELECT count(*) FROM CustBase WHERE NameKey IS NULL"), QStringList{"0"});
  }
}

TEST_F(FoldedName, TheProgramsOwnWritesAreFoldedAtOnce) {
  programAdds("Brown", "p1");
  const long long id = c->openView("custbase").ids[0];
  c->updateRow("custbase", id, {"Name"}, {"Grün"});
  c->insertRow("custbase", {"Name", "Phone"}, {"MILLER", "p2"});
  EXPECT_EQ(db.column("SELECT NameKey FROM CustBase ORDER BY rowid"), (QStringList{"grün", "miller"}));
  EXPECT_EQ(phonesFound(*c, "GRÜN"), QStringList{"p1"});
  EXPECT_EQ(phonesFound(*c, "brown"), QStringList{});
}

TEST_F(FoldedName, TheStockToolStillReadsAndWritesTheFile) {
  programAdds("Jackson", "p1");
  EXPECT_EQ(tool(db.path(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(tool(db.path(),
                 "UPDATE CustBase SET Name = 'Jones'; INSERT INTO CustBase (Name) VALUES ('x');"
                 "SELECT count(*) FROM CustBase WHERE NameKey IS NULL"),
            "2");
  EXPECT_EQ(phonesFound(*c, "JONES"), QStringList{"p1"});
}
