/*
 * Checks the callinfo file the engine creates: the six tables, the order of their first columns,
 * and the refusal to overwrite an existing file. It also runs the separate make-callinfo tool as a
 * process. The tool is expected to exit with 0 on success, 1 when the file exists and 2 for a
 * wrong number of arguments. A last test checks that the file needs nothing beyond plain SQLite.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/engine/connection.h"
#include "platform/engine/errors.h"
#include "platform/engine/schema.h"
#include "support/temp_db.h"

using namespace selvane;

TEST(Schema, CreatesTheSixTablesWithTheirFields) {
  test::TempDatabase db;
  const QStringList tables =
      db.column("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name COLLATE NOCASE");
  EXPECT_EQ(tables, (QStringList{"calls", "CustBase", "CustomerName", "EmployeeNames", "History", "Overdue"}));
  // Only the first ten columns are checked, so columns the program appends after them, such as the
  // hidden link, do not fail the test.
  EXPECT_EQ(db.column("SELECT name FROM pragma_table_info('calls')").mid(0, 10),
            (QStringList{"Day", "Time", "Employee", "Customer Name", "Address", "Phone", "Comments", "Time_Taken",
                         "Invoice", "Done"}));
  EXPECT_EQ(db.column("SELECT name FROM pragma_table_info('History')"),
            (QStringList{"time", "day", "Customer Name", "Address", "Phone", "Employee", "Comments", "Time_Taken",
                         "Invoice"}));
  EXPECT_EQ(db.column("SELECT name FROM pragma_table_info('Overdue')").mid(0, 3),
            (QStringList{"when", "Done", "TimeTaken"}));
}

TEST(Schema, RefusesToOverwriteAnExistingFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("callinfo.mdb");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("keep me");
  f.close();
  // The existing bytes must survive the refused create.
  EXPECT_THROW(engine::createCallinfoFile(path), engine::EngineError);
  QFile again(path);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), QByteArray("keep me"));
}

namespace {

// Runs the built make-callinfo tool, which sits beside the tests' folder.
int runTool(const QStringList& args, QByteArray* err = nullptr) {
  QProcess p;
  // A timeout or a crash returns -1, kept apart from the tool's own exit codes.
  p.start(QCoreApplication::applicationDirPath() + "/../make-callinfo", args);
  if (!p.waitForFinished(60000)) return -1;
  if (err) *err = p.readAllStandardError();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

TEST(MakeCallinfoTool, CreatesAFileTheProgramOpensAndRefusesToOverwriteIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("callinfo.mdb");
  ASSERT_EQ(runTool({path}), 0);
  auto c = engine::Connection::open(path);
  EXPECT_EQ(c->openView("calls").ids.size(), 0u);
  // A row written here shows that the refused second run leaves the data alone: CustBase still
  // holds one row afterwards.
  c->execute("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)", {"Ann", "1", "2"});
  // Closes the connection before the tool touches the file again.
  c.reset();

  QByteArray err;
  EXPECT_EQ(runTool({path}, &err), 1);
  EXPECT_TRUE(err.contains(path.toUtf8())) << err.toStdString();
  EXPECT_EQ(engine::Connection::open(path)->openView("CustBase").ids.size(), 1u);
}

TEST(MakeCallinfoTool, WantsExactlyOnePath) {
  EXPECT_EQ(runTool({}), 2);
  QTemporaryDir dir;
  EXPECT_EQ(runTool({dir.filePath("a.mdb"), dir.filePath("b.mdb")}), 2);
  // Refusing two paths creates neither file.
  EXPECT_FALSE(QFile::exists(dir.filePath("a.mdb")));
}

TEST(Schema, FileNeedsNothingButPlainSqlite) {
  // Other tools open the file with plain SQLite: no collation or function of
  // the program's may be part of the tables.
  test::TempDatabase db;
  for (const QString& table : {"calls", "History", "CustBase", "CustomerName", "EmployeeNames", "Overdue"}) {
    db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    // Each table takes a default row and is read back with a sort, which would fail if the table
    // needed anything plain SQLite lacks.
    EXPECT_EQ(db.column(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid > 0 ORDER BY 1").arg(table)),
              QStringList{"1"});
  }
  EXPECT_EQ(db.column("PRAGMA integrity_check"), QStringList{"ok"});
  EXPECT_TRUE(db.column("SELECT sql FROM sqlite_master WHERE sql LIKE '%selvane%'").isEmpty());
}
