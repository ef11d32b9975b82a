/*
 * Checks engine::Connection against a new temporary database for each test. Opening fails with the
 * file named, missing tables and fields are named, and execute writes at once and returns how many
 * rows it touched. Views list row ids with the table's own spelling, and single-row reads and
 * writes reach one row by its id. engineMessage turns a thrown EngineError into its text, so each
 * check can look for a name in it. The last test holds a write lock from a plain SQLite connection
 * on another thread and checks that a statement waits through the busy policy's waiting callback
 * instead of failing.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>
#include <utility>

#include "platform/engine/busy.h"
#include "platform/engine/connection.h"
#include "platform/engine/errors.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;
using engine::EngineError;

namespace {

// The message of the EngineError that fn throws ("" when it throws none).
template <class Fn>
std::string engineMessage(Fn fn) {
  // Only EngineError is caught, so any other exception leaves the test failing. When nothing is
  // thrown the result is "", and no search for a name can match it.
  try {
    fn();
  } catch (const EngineError& e) {
    return e.what();
  }
  return "";
}

class ConnectionTest : public ::testing::Test {
 protected:
  test::TempDatabase db;
  // Members start in declaration order, so the temporary database exists before the connection
  // opens it.
  std::unique_ptr<Connection> c = Connection::open(db.path());
};

}  // namespace

// The path points into an empty folder. Opening must fail with the path in its message and must
// not leave a new file behind.
TEST(ConnectionOpen, MissingFileIsNamedAndNotCreated) {
  QTemporaryDir dir;
  const QString path = dir.filePath("callinfo.mdb");
  const std::string message = engineMessage([&] { Connection::open(path); });
  EXPECT_NE(message.find(path.toStdString()), std::string::npos) << message;
  EXPECT_FALSE(QFile::exists(path));
}

TEST(ConnectionOpen, FileThatIsNoDatabaseIsNamed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("callinfo.mdb");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 4096 bytes of 'x' make a file that exists but is not a database, so the message must carry
  // both the path and "not a database".
  f.write(QByteArray(4096, 'x'));
  f.close();
  const std::string message = engineMessage([&] { Connection::open(path); });
  EXPECT_NE(message.find(path.toStdString()), std::string::npos) << message;
  EXPECT_NE(message.find("not a database"), std::string::npos) << message;
}

TEST(ConnectionOpen, FolderInsteadOfFileIsRefused) {
  QTemporaryDir dir;
  EXPECT_NE(engineMessage([&] { Connection::open(dir.path()); }), "");
}

TEST_F(ConnectionTest, MissingTableIsNamedByViewsAndStatements) {
  db.exec("DROP TABLE Overdue");
  // Both a bare table name and a SELECT must name the missing table. The search ignores case
  // because the name may come back as either source spells it.
  for (const QString& source : {QString("Overdue"), QString("Select * From overdue Where done = 'no'")}) {
    const std::string message = engineMessage([&] { c->openView(source); });
    EXPECT_NE(QString::fromStdString(message).indexOf("overdue", 0, Qt::CaseInsensitive), -1) << message;
  }
  // For a statement, the message must quote the table as 'overdue'.
  const std::string message = engineMessage([&] { c->execute("DELETE * From overdue;"); });
  EXPECT_NE(QString::fromStdString(message).indexOf("'overdue'", 0, Qt::CaseInsensitive), -1) << message;
}

TEST_F(ConnectionTest, WrongNumberOfValuesIsAnError) {
  // Three placeholders with only two values must throw, and CustBase must stay empty.
  EXPECT_THROW(c->execute("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)", {"a", "b"}), EngineError);
  EXPECT_EQ(db.count("CustBase"), 0);
}

TEST_F(ConnectionTest, ExecuteWritesAtOnceAndCountsRows) {
  EXPECT_EQ(c->execute("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)", {"Ann", "555", "Elm St"}), 1);
  EXPECT_EQ(db.column("SELECT Name || '|' || Phone || '|' || Address FROM CustBase"), QStringList{"Ann|555|Elm St"});
  c->execute("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)", {"Bob", "", ""});
  // The DELETE * form is accepted and reports both rows, Ann and Bob.
  EXPECT_EQ(c->execute("DELETE * From custbase;"), 2);
  EXPECT_EQ(db.count("CustBase"), 0);
}

TEST_F(ConnectionTest, ViewsListRowIdsOfTableAndSelect) {
  db.exec("INSERT INTO CustBase (Name) VALUES ('Ann'), ('Bob'), ('Abe')");
  // The view reports the table as the file spells it, "CustBase", even when the source spells it
  // otherwise.
  const engine::ViewIds all = c->openView("CustBase");
  EXPECT_EQ(all.table, "CustBase");
  EXPECT_EQ(all.ids.size(), 3u);
  // The value "bob" finds the row stored as "Bob", and readRow gives back the stored spelling.
  const engine::ViewIds some = c->openView("Select * From custbase Where name = ?", {"bob"});
  EXPECT_EQ(some.table, "CustBase");
  ASSERT_EQ(some.ids.size(), 1u);
  EXPECT_EQ(c->readRow("custbase", some.ids[0])->value(0), "Bob");
}

TEST_F(ConnectionTest, ColumnsAndRowsKeepTheFilesOrderAndSpelling) {
  // Columns come back in the file's order and spelling, lower-case "time" and "day" included,
  // whatever case the table is asked for in.
  EXPECT_EQ(c->columns("history"), (QStringList{"time", "day", "Customer Name", "Address", "Phone", "Employee",
                                                "Comments", "Time_Taken", "Invoice"}));
  const long long id = c->insertRow("History", {"Customer Name", "day"}, {"Ann", "Monday"});
  // Reading a row gives every column in that order, with "" for the unset ones. An id past the
  // last row gives nullopt.
  EXPECT_EQ(*c->readRow("HISTORY", id), (QStringList{"", "Monday", "Ann", "", "", "", "", "", ""}));
  EXPECT_EQ(c->readRow("History", id + 100), std::nullopt);
}

// Two rows with the same content differ only in rowid, so update and delete must pick a row by id.
// The second row becomes "Changed", and deleting the first leaves "Changed" followed by the third
// "Same".
TEST_F(ConnectionTest, RowWritesTouchOnlyTheirRowAmongIdenticalOnes) {
  const long long first = c->insertRow("CustomerName", {"Name"}, {"Same"});
  const long long second = c->insertRow("CustomerName", {"Name"}, {"Same"});
  ASSERT_NE(first, second);
  c->updateRow("CustomerName", second, {"name"}, {"Changed"});
  EXPECT_EQ(db.column("SELECT Name FROM CustomerName ORDER BY rowid"), (QStringList{"Same", "Changed"}));
  c->insertRow("CustomerName", {"Name"}, {"Same"});
  c->deleteRow("CustomerName", first);
  EXPECT_EQ(db.column("SELECT Name FROM CustomerName ORDER BY rowid"), (QStringList{"Changed", "Same"}));
  // A row that is gone is left alone.
  EXPECT_NO_THROW(c->updateRow("CustomerName", first, {"Name"}, {"x"}));
  EXPECT_NO_THROW(c->deleteRow("CustomerName", first));
  // Both calls on the deleted id changed nothing, so two rows remain.
  EXPECT_EQ(db.count("CustomerName"), 2);
}

TEST_F(ConnectionTest, UnknownFieldIsNamed) {
  const std::string message = engineMessage([&] { c->insertRow("calls", {"Nonesuch"}, {"x"}); });
  EXPECT_NE(message.find("Nonesuch"), std::string::npos) << message;
}

// A write through one connection is seen by the other at once, in both directions, with no commit
// step from the caller.
TEST_F(ConnectionTest, OtherConnectionsSeeWritesAtOnce) {
  auto other = Connection::open(db.path());
  c->execute("INSERT INTO customername (name) VALUES (?)", {"Zed"});
  EXPECT_EQ(other->openView("CustomerName").ids.size(), 1u);
  other->deleteRow("CustomerName", other->openView("CustomerName").ids[0]);
  EXPECT_TRUE(c->openView("customername").ids.empty());
}

TEST_F(ConnectionTest, WaitsForAnotherProgramThatHoldsTheFileBriefly) {
  // Another program holds a write lock and lets go once the statement has
  // started waiting for it; the statement waits rather than fails.
  sqlite3* holder = nullptr;
  // A second, plain SQLite connection takes the write lock with BEGIN IMMEDIATE, so the engine's
  // insert cannot write until that connection commits.
  ASSERT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::promise<void> waitBegan;
  std::future<void> letGo = waitBegan.get_future();
  bool waited = false;
  const engine::BusyPolicy saved = engine::busyPolicy();
  engine::BusyPolicy policy;
  policy.waiting = [&](bool on) {
    // std::exchange sets waited and returns its old value, so the promise is fulfilled only on the
    // first report of waiting. A second set_value on the same promise would throw.
    if (on && !std::exchange(waited, true)) waitBegan.set_value();
  };
  engine::setBusyPolicy(policy);
  // The thread commits only after the waiting callback has fired, which shows that the insert
  // really waited rather than just arriving late.
  std::thread release([&] {
    letGo.wait();
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_NO_THROW(c->execute("INSERT INTO customername (name) VALUES (?)", {"Waited"}));
  EXPECT_TRUE(waited);
  // Without this, the release thread would block on the future forever and join would hang.
  if (!waited) waitBegan.set_value();  // the other program goes all the same
  release.join();
  // The saved policy is put back so that later tests see the one they started with.
  engine::setBusyPolicy(saved);
  sqlite3_close(holder);
  EXPECT_EQ(db.count("CustomerName"), 1);
}
