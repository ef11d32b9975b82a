// Another program holds callinfo.mdb longer than the busy wait, or the disk
// or the folder refuses a write: the engine asks whether to try again, and
// a retry after the file is free runs the same statement, so that nothing
// pending is lost.
#include <gtest/gtest.h>

#include "platform/engine/busy.h"
#include "platform/engine/connection.h"
#include "platform/engine/errors.h"
#include "support/busy_policy.h"
#include "support/outside_lock.h"
#include "support/refusing_disk.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;

namespace {

class EngineBusy : public ::testing::Test {
 protected:
  test::TempDatabase db;
  std::unique_ptr<Connection> c = Connection::open(db.path());
};

}  // namespace

TEST_F(EngineBusy, RetryAfterTheOtherProgramLetGoRunsTheSameStatement) {
  test::OutsideLock lock(db.path());
  ASSERT_TRUE(lock.held());
  test::RecordedPolicy policy([&] {
    lock.release();
    return true;
  });
  EXPECT_EQ(c->execute("INSERT INTO calls (Day, Invoice) VALUES (?, ?)", {"Wensday", "41"}), 1);
  // The wait shows, ends before the question, and the question names the file.
  EXPECT_EQ(policy.events, QStringList({"wait", "done waiting", "ask"}));
  EXPECT_EQ(policy.asked, QStringList{db.path()});
  EXPECT_EQ(db.column("SELECT Day || '/' || Invoice FROM calls"), QStringList{"Wensday/41"});
}

TEST_F(EngineBusy, EveryWayOfReachingTheFileAsks) {
  c->execute("INSERT INTO calls (Day) VALUES ('Monday')");
  const long long id = c->openView("calls").ids.at(0);
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"a record source", [&] { c->openView("Select * From calls Where Day = ?", {"Monday"}); }},
      {"reading a row", [&] { c->readRow("calls", id); }},
      {"adding a row", [&] { c->insertRow("History", {"day"}, {"Monday"}); }},
      {"changing a row", [&] { c->updateRow("calls", id, {"Done"}, {"Yes"}); }},
      {"a statement", [&] { c->execute("DELETE FROM overdue WHERE when = ?", {"x"}); }},
      {"opening the file", [&] { Connection::open(db.path()); }},
  };
  for (const Case& k : cases) {
    test::OutsideLock lock(db.path());
    ASSERT_TRUE(lock.held());
    test::RecordedPolicy policy([&] {
      lock.release();
      return true;
    });
    EXPECT_NO_THROW(k.run()) << k.what;
    EXPECT_EQ(policy.events.count("ask"), 1) << k.what;
  }
  EXPECT_EQ(db.column("SELECT Done FROM calls"), QStringList{"Yes"});
  EXPECT_EQ(db.count("History"), 1);
}

TEST_F(EngineBusy, CancelGivesUpWithoutWritingAndSaysItWasAnswered) {
  test::OutsideLock lock(db.path());
  ASSERT_TRUE(lock.held());
  test::RecordedPolicy policy([] { return false; });
  try {
    c->execute("INSERT INTO calls (Day) VALUES (?)", {"Monday"});
    FAIL() << "no failure";
  } catch (const engine::FileBusyError& e) {
    EXPECT_TRUE(e.answered());
  }
  lock.release();
  EXPECT_EQ(db.count("calls"), 0);
  EXPECT_EQ(policy.events, QStringList({"wait", "done waiting", "ask"}));
}

TEST_F(EngineBusy, WithoutAnyoneToAskTheFailureNamesTheFile) {
  const engine::BusyPolicy saved = engine::busyPolicy();
  engine::setBusyPolicy({});
  test::OutsideLock lock(db.path());
  ASSERT_TRUE(lock.held());
  try {
    c->execute("INSERT INTO calls (Day) VALUES (?)", {"Monday"});
    ADD_FAILURE() << "no failure";
  } catch (const engine::FileBusyError& e) {
    EXPECT_FALSE(e.answered());
    EXPECT_NE(std::string(e.what()).find(db.path().toStdString()), std::string::npos) << e.what();
  }
  engine::setBusyPolicy(saved);
}

namespace {

struct Refusal {
  const char* what;
  void (test::RefusingDisk::*refuse)(bool);
  engine::FileTrouble trouble;
};

class EngineRefusedWrite : public ::testing::TestWithParam<Refusal> {
 protected:
  test::RefusingDisk disk;  // before the connection: it opens through it
  test::TempDatabase db;
  std::unique_ptr<Connection> c = Connection::open(db.path());
};

}  // namespace

// The write is tried again through the wait, then the user is asked with
// the cause; Retry after the disk takes writes again writes the row once.
// A comment longer than a page makes the file grow.
TEST_P(EngineRefusedWrite, IsAskedAboutWithItsCauseAndWrittenOnceOnRetry) {
  const QString note(6000, QLatin1Char('n'));
  (disk.*GetParam().refuse)(true);
  test::RecordedPolicy policy([&] {
    (disk.*GetParam().refuse)(false);
    return true;
  });
  const long long id = c->insertRow("History", {"Comments"}, {note});
  EXPECT_EQ(policy.events, QStringList({"wait", "done waiting", "ask"}));
  EXPECT_EQ(policy.asked, QStringList{db.path()});
  EXPECT_EQ(policy.troubles, QList<engine::FileTrouble>{GetParam().trouble});
  EXPECT_GT(disk.refusals(), 1) << "tried again while the wait showed";
  EXPECT_EQ(db.column("SELECT Comments FROM History"), QStringList{note});
  EXPECT_EQ(db.column(QStringLiteral("SELECT rowid FROM History")), QStringList{QString::number(id)});
}

TEST_P(EngineRefusedWrite, CancelGivesUpWithoutWritingAndAReadIsNeverHeld) {
  (disk.*GetParam().refuse)(true);
  test::RecordedPolicy policy([] { return false; });
  try {
    c->execute("INSERT INTO History (Comments) VALUES (?)", {QString(6000, QLatin1Char('n'))});
    FAIL() << "no failure";
  } catch (const engine::FileBusyError& e) {
    EXPECT_TRUE(e.answered());
    EXPECT_EQ(e.trouble(), GetParam().trouble);
  }
  EXPECT_EQ(policy.events, QStringList({"wait", "done waiting", "ask"}));
  // Reading needs no room and no journal.
  EXPECT_TRUE(c->openView("History").ids.empty());
  EXPECT_EQ(policy.events.count("ask"), 1);
  (disk.*GetParam().refuse)(false);
  EXPECT_EQ(db.count("History"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, EngineRefusedWrite,
    ::testing::Values(Refusal{"DiskFull", &test::RefusingDisk::setFull, engine::FileTrouble::DiskFull},
                      Refusal{"ReadOnlyFolder", &test::RefusingDisk::setFolderReadOnly, engine::FileTrouble::ReadOnly}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });
