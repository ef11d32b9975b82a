// A callinfo.mdb made by the stock sqlite3 tool with just the six tables:
// opening it adds the hidden appointment link (a column and an index) and
// the directory's folded names (a column, an index and a trigger), and
// changes nothing else; the tool still reads and writes the file.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/engine/connection.h"
#include "support/outside_lock.h"
#include "support/temp_db.h"

using namespace selvane;

namespace {

const char* kSixTables =
    "CREATE TABLE calls (Day TEXT, Time TEXT, Employee TEXT, [Customer Name] TEXT, Address TEXT, Phone TEXT, "
    "Comments TEXT, Time_Taken TEXT, Invoice TEXT, Done TEXT);\n"
    "CREATE TABLE History (time TEXT, day TEXT, [Customer Name] TEXT, Address TEXT, Phone TEXT, Employee TEXT, "
    "Comments TEXT, Time_Taken TEXT, Invoice TEXT);\n"
    "CREATE TABLE CustBase (Name TEXT, Address TEXT, Phone TEXT, [Misc Information] TEXT);\n"
    "CREATE TABLE CustomerName (Name TEXT);\n"
    "CREATE TABLE EmployeeNames (Employee TEXT);\n"
    "CREATE TABLE Overdue (\"when\" TEXT, Done TEXT, TimeTaken TEXT);\n"
    "INSERT INTO calls VALUES ('Monday', '1/5/2026 9:00:00 AM', 'Ann', 'Bo', 'Elm 1', '555', 'x', '', '7', 'No');\n"
    "INSERT INTO Overdue VALUES ('1/5/2026 9:00:00 AM', 'No', '');\n";

QString tool(const QString& path, const QString& sql) {
  QProcess p;
  p.start("sqlite3", {path, sql});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

}  // namespace

TEST(LinkColumn, IsAddedWithItsIndexAndNothingElseChanges) {
  QTemporaryDir dir;
  const QString path = dir.filePath("callinfo.mdb");
  ASSERT_TRUE(test::makeWithSqliteTool(path, kSixTables));
  const QString rowsBefore = tool(path, "SELECT * FROM calls; SELECT * FROM Overdue;");

  auto c = engine::Connection::open(path);
  EXPECT_TRUE(c->columns("calls").contains("AppointmentKey"));
  EXPECT_TRUE(c->columns("overdue").contains("AppointmentKey"));
  EXPECT_TRUE(c->columns("custbase").contains("NameKey"));
  EXPECT_EQ(tool(path, "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('index', 'trigger') ORDER BY name"),
            "index CustBase_NameKey\ntrigger CustBase_NameKey_Stale\nindex Overdue_AppointmentKey");
  EXPECT_EQ(tool(path, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "6");
  // The old rows carry no link, and their own fields are as they were.
  EXPECT_EQ(tool(path, "SELECT count(*) FROM calls WHERE AppointmentKey IS NULL"), "1");
  EXPECT_EQ(tool(path,
                 "SELECT Day, Time, Employee, [Customer Name], Address, Phone, Comments, Time_Taken, Invoice, "
                 "Done FROM calls; SELECT \"when\", Done, TimeTaken FROM Overdue;"),
            rowsBefore);

  // The stock tool goes on reading and writing the file.
  EXPECT_EQ(tool(path, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(tool(path, "INSERT INTO Overdue VALUES ('x', 'No', '', 'k'); SELECT count(*) FROM Overdue"), "2");

  // Opened again, nothing more is added.
  auto again = engine::Connection::open(path);
  EXPECT_EQ(again->columns("calls").count("AppointmentKey"), 1);
}

TEST(LinkColumn, ANewFileHasTheIndexesFromTheStart) {
  test::TempDatabase db;
  EXPECT_EQ(db.column("SELECT name FROM sqlite_master WHERE type IN ('index', 'trigger') ORDER BY name"),
            (QStringList{"CustBase_NameKey", "CustBase_NameKey_Stale", "Overdue_AppointmentKey"}));
}
