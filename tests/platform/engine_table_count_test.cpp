// A whole table's rows are counted once for all the program's connections
// to the file and kept while the file is unchanged; any change, by the
// program or by another one, is counted anew. And a count that another
// program damages by truncating or rewriting the file ends in the engine's
// message, never in a signal.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <random>

#include "platform/engine/connection.h"
#include "platform/engine/errors.h"
#include "platform/engine/schema.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;

namespace {

QString tool(const QString& path, const QString& sql) {
  QProcess p;
  p.start("sqlite3", {path, sql});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

void addHistoryRows(const QString& path, int rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO History (time, day, [Customer Name], Address, Phone, Employee, Comments, "
                     "Time_Taken, Invoice) VALUES ('1/5/2026 9:00:00 AM', 'Monday', 'Jackson ' || ?1, '12 Elm "
                     "Street', '555-0100', 'Sam', 'replaced the filter; call back', '', ?1)",
                     -1, &st, nullptr);
  for (int i = 0; i < rows; ++i) {
    sqlite3_bind_int(st, 1, i);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

size_t rowsOf(Connection& c) { return c.openView("History").ids.size(); }

}  // namespace

TEST(WholeTableCount, FollowsEveryChangeWhoeverMadeIt) {
  test::TempDatabase db;
  addHistoryRows(db.path(), 5);
  auto a = Connection::open(db.path());
  auto b = Connection::open(db.path());
  EXPECT_EQ(rowsOf(*a), 5u);
  EXPECT_EQ(rowsOf(*b), 5u);

  ASSERT_EQ(tool(db.path(), "INSERT INTO History (Invoice) VALUES ('6'), ('7')"), "");
  EXPECT_EQ(rowsOf(*a), 7u);

  // Another connection of the program takes a row out of the middle.
  b->deleteRow("History", 3);
  const engine::ViewIds afterDelete = a->openView("History");
  EXPECT_EQ(afterDelete.ids.size(), 6u);
  EXPECT_EQ(afterDelete.ids.indexOf(3), -1);

  // Its own insert, through a statement.
  a->execute("INSERT INTO history (invoice) VALUES (?)", {"8"});
  EXPECT_EQ(rowsOf(*a), 7u);

  // A connection opened later, after those that counted are gone, still
  // sees the file as it is.
  a.reset();
  auto c = Connection::open(db.path());
  EXPECT_EQ(rowsOf(*c), 7u);
  ASSERT_EQ(tool(db.path(), "DELETE FROM History"), "");
  EXPECT_EQ(rowsOf(*c), 0u);
  EXPECT_EQ(rowsOf(*b), 0u);
}

TEST(WholeTableCount, AHeldReadCountsTheFileAsItBegan) {
  test::TempDatabase db;
  addHistoryRows(db.path(), 3);
  auto a = Connection::open(db.path());
  auto b = Connection::open(db.path());
  EXPECT_EQ(rowsOf(*b), 3u);
  a->beginReading(QDateTime::currentDateTime(), QLocale());
  EXPECT_EQ(rowsOf(*a), 3u);
  a->endReading();
  b->execute("INSERT INTO history (invoice) VALUES (?)", {"4"});
  a->beginReading(QDateTime::currentDateTime(), QLocale());
  EXPECT_EQ(rowsOf(*a), 4u);
  a->endReading();
}

namespace {

enum class Damage { Truncate, CopyOver };

// Another program damaging the file after `delay`: it cuts the file to half
// its size, or copies another database over it.
pid_t damageLater(const QString& path, const QString& other, Damage damage, std::chrono::microseconds delay) {
  const QByteArray target = path.toLocal8Bit(), source = other.toLocal8Bit();
  const pid_t pid = fork();
  if (pid == 0) {
    usleep(useconds_t(delay.count()));
    if (damage == Damage::Truncate) {
      struct stat st {};
      _exit(stat(target.constData(), &st) == 0 && truncate(target.constData(), st.st_size / 2) == 0 ? 0 : 127);
    }
    execlp("cp", "cp", source.constData(), target.constData(), nullptr);
    _exit(127);
  }
  return pid;
}

}  // namespace

// Run in a child process, so that a signal ends the child, not the tests:
// it counts a large table again and again while another program damages the
// file, and exits 0 when every count either gave its rows or the engine's
// message, with the number of messages in the exit status's upper bits.
TEST(WholeTableCount, DamageByAnotherProgramDuringTheCountEndsInTheEnginesMessage) {
  QTemporaryDir dir;
  const QString pristine = dir.filePath("pristine.mdb"), other = dir.filePath("other.mdb");
  const QString path = dir.filePath("callinfo.mdb");
  engine::createCallinfoFile(pristine);
  engine::createCallinfoFile(other);
  addHistoryRows(pristine, 300'000);
  constexpr int kTrials = 24;

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int messages = 0;
    std::mt19937 random(7);
    std::chrono::microseconds countTime{0};
    for (int trial = -1; trial < kTrials; ++trial) {
      std::filesystem::copy_file(pristine.toStdString(), path.toStdString(),
                                 std::filesystem::copy_options::overwrite_existing);
      try {
        auto c = Connection::open(path, Connection::WhenBusy::GiveUp);
        if (trial < 0) {
          // The first count, undamaged, tells how long one takes.
          const auto t0 = std::chrono::steady_clock::now();
          rowsOf(*c);
          countTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
          continue;
        }
        const auto delay = std::chrono::microseconds(random() % (countTime.count() + 1));
        const pid_t damager = damageLater(path, other, trial % 2 ? Damage::CopyOver : Damage::Truncate, delay);
        try {
          rowsOf(*c);
        } catch (const engine::EngineError&) {
          ++messages;
        }
        waitpid(damager, nullptr, 0);
      } catch (const engine::EngineError&) {
        ++messages;
      } catch (...) {
        _exit(2);
      }
    }
    _exit(messages > 0 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "the counting process ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "a count ended in something other than the engine's message";
  EXPECT_NE(WEXITSTATUS(status), 3) << "no count met the damage";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
