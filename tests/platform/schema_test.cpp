#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/engine/errors.h"
#include "platform/engine/schema.h"
#include "support/temp_db.h"

using namespace selvane;

TEST(Schema, CreatesTheSixTablesWithTheirFields) {
  test::TempDatabase db;
  const QStringList tables =
      db.column("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name COLLATE NOCASE");
  EXPECT_EQ(tables, (QStringList{"calls", "CustBase", "CustomerName", "EmployeeNames", "History", "Overdue"}));
  EXPECT_EQ(db.column("SELECT name FROM pragma_table_info('calls')").mid(0, 10),
            (QStringList{"Day", "Time", "Employee", "Customer Name", "Address", "Phone", "Comments",
                         "Time_Taken", "Invoice", "Done"}));
  EXPECT_EQ(db.column("SELECT name FROM pragma_table_info('History')"),
            (QStringList{"time", "day", "Customer Name", "Address", "Phone", "Employee", "Comments",
                         "Time_Taken", "Invoice"}));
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
  EXPECT_THROW(engine::createCallinfoFile(path), engine::EngineError);
  QFile again(path);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), QByteArray("keep me"));
}
