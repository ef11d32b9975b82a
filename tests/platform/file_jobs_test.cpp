// Work done off the event loop for one file: answered as the view itself
// would be, of the file and the clock at the moment it was asked; never
// left to a busy wait; cancelled by a write instead of waited for;
// delivered once, in order, to a context that is still there, and kept
// while handlers are held.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/data_source.h"
#include "platform/engine/busy.h"
#include "platform/engine/clock.h"
#include "platform/engine/connection.h"
#include "platform/engine/general_date.h"
#include "platform/file_jobs.h"
#include "platform/handler.h"
#include "support/busy_policy.h"
#include "support/outside_lock.h"
#include "support/seams.h"
#include "support/temp_db.h"
#include "support/ui.h"

using namespace selvane;
using engine::Connection;
using Kind = FileJobs::Kind;
using Reads = FileJobs::Reads;

namespace {

const QString kLateQuery = "Select * From overdue Where when < Now () and done = 'no';";
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 30, 0));

class Jobs : public ::testing::Test {
 protected:
  void seedOverdue(int minutes, const QString& done, int copies = 1) {
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Overdue (\"when\", Done) SELECT %2, %3 FROM n")
                .arg(copies)
                .arg(test::quoted(GeneralDate::format(kNow.addSecs(minutes * 60))), test::quoted(done)));
  }

  // Puts the question of the file as it stands now; its answer lands in
  // `answers` (nullopt: the job had none).
  FileJobs::JobId ask(const QString& source, const engine::Params& params = {}) {
    return jobs->submit<bool>(
        Kind::Question, &asker, [source, params](Connection& c) { return c.viewHasRows(source, params); },
        [this](std::optional<bool> a) { answers.push_back(a); }, Reads::Now);
  }
  // A listing that never ends on its own: only a cancel stops it.
  FileJobs::JobId listForever(QObject* context) {
    return jobs->submit<int>(
        Kind::Listing, context,
        [](Connection& c) {
          for (;;) c.openView("select * from History where [Customer Name] like '*x*'");
          return 0;
        },
        [this](std::optional<int>) { ++endlessDelivered; });
  }

  test::TempDatabase db;
  test::FixedTimeAndBeeps clock{kNow};
  std::shared_ptr<FileJobs> jobs = FileJobs::of(db.path());
  QObject asker;
  std::vector<std::optional<bool>> answers;
  int endlessDelivered = 0;
};

struct AnswerCase {
  const char* name;
  int minutes;
  const char* done;
  const char* source;
  QStringList params;
};

class JobAnswers : public Jobs, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(JobAnswers, AsTheViewItselfDoesThroughTheEventLoop) {
  const AnswerCase& c = GetParam();
  if (c.done) seedOverdue(c.minutes, c.done);
  auto own = Connection::open(db.path());
  ASSERT_NE(ask(c.source, c.params), 0u);
  EXPECT_TRUE(answers.empty()) << "delivered through the event loop, not in the caller";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{own->viewHasRows(c.source, c.params)}));
  EXPECT_EQ(jobs->open(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JobAnswers,
    ::testing::Values(AnswerCase{"Empty", 0, nullptr, "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{"Late", -10, "No", "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{
                          "LateDone", -10, "Yes", "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{"Future", 10, "no", "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{"BoundYes", 10, "yes", "Select * From overdue Where done = ?", {"YES"}},
                      AnswerCase{"BoundNo", 10, "yes", "Select * From overdue Where done = ?", {"no"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(Jobs, AnswersOfTheClockAtTheMomentOfAsking) {
  seedOverdue(5, "No");
  const FileJobs::JobId first = ask(kLateQuery);
  Clock::setFixed(kNow.addSecs(10 * 60));
  jobs->finish(first);
  jobs->finish(ask(kLateQuery));
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{false, true}));
}

TEST_F(Jobs, AnswersOneAskerInTheOrderItAsked) {
  seedOverdue(-5, "No");
  ask(kLateQuery);
  ask("Select * From overdue Where done = 'yes'");
  jobs->deliverAfterQuestionsOf(&asker, [this] { answers.push_back(std::nullopt); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 3; }));
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{true, false, std::nullopt}));
  test::settle();
  EXPECT_EQ(answers.size(), 3u) << "each delivered once";
}

TEST_F(Jobs, AWriteOfThisProgramWaitsForTheQuestionNotForTheFile) {
  seedOverdue(10, "No", 50'000);
  test::RecordedPolicy policy([] { return false; });
  DataSource late("dbLate", "Overdue", nullptr);
  late.setDatabaseName(db.path());
  late.open();
  ask(kLateQuery);

  EXPECT_EQ(late.Execute("INSERT INTO overdue (when, done) VALUES (?, 'No')", {GeneralDate::format(kNow.addSecs(-60))}),
            1);

  EXPECT_EQ(policy.events, QStringList()) << "no wait shown, no question";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{false})) << "the file as it stood when asked";
  jobs->finish(ask(kLateQuery));
  EXPECT_EQ(answers.back(), std::optional(true));
}

// Right after start the hidden windows' views are still being listed; the
// first write must not wait for listings it makes stale.
TEST_F(Jobs, AWriteCancelsTheListingsItMakesStaleInsteadOfWaitingForThem) {
  db.exec("INSERT INTO History ([Customer Name]) VALUES ('Ann')");
  QObject lister;
  const FileJobs::JobId endless = listForever(&lister);
  ASSERT_NE(endless, 0u);
  QSignalSpy cancelled(jobs.get(), &FileJobs::cancelledByWrite);
  DataSource calls("Data1", "calls", nullptr);
  calls.setDatabaseName(db.path());

  EXPECT_EQ(calls.Execute("INSERT INTO calls (Day) VALUES ('Monday')"), 1);

  EXPECT_FALSE(jobs->pending(endless));
  EXPECT_EQ(cancelled.count(), 1);
  test::settle();
  EXPECT_EQ(endlessDelivered, 0) << "a cancelled listing is never delivered";
  EXPECT_EQ(db.count("calls"), 1);
}

TEST_F(Jobs, AContextThatGoesTakesItsJobsWithIt) {
  auto* lister = new QObject;
  const FileJobs::JobId endless = listForever(lister);
  delete lister;
  EXPECT_FALSE(jobs->pending(endless));
  test::settle();
  EXPECT_EQ(endlessDelivered, 0);
}

TEST_F(Jobs, TheirOwnerGoingCancelsAndJoinsEveryJob) {
  listForever(&asker);
  listForever(&asker);
  jobs.reset();  // the last holder: returns once both threads are joined
  test::settle();
  EXPECT_EQ(endlessDelivered, 0);
}

// While the user is asked about a file another program holds, an answer
// that comes in waits; it is delivered once the question is over.
TEST_F(Jobs, AnAnswerThatArrivesWhileHandlersAreHeldIsDeliveredWhenReleased) {
  seedOverdue(-5, "No");
  {
    const HandlersHeld held;
    ask(kLateQuery);
    jobs->waitForQuestions();
    test::settle();  // the moment it would be delivered
    EXPECT_TRUE(answers.empty());
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{true}));
}

// A step waiting for its job: the event loop turns meanwhile with the
// program's handlers held; a cancel from inside ends the wait, with no
// result.
TEST_F(Jobs, AStepWaitsWithTheEventLoopTurningAndHandlersHeldUntilItsJobEnds) {
  const FileJobs::JobId id = listForever(&asker);
  int turns = 0, handlerRuns = 0;
  bool heldInside = false;
  QObject::connect(jobs.get(), &FileJobs::userWaits, [&] {
    QTimer::singleShot(0, handler([&] { ++handlerRuns; }));
    QTimer::singleShot(0, [&] {
      ++turns;
      heldInside = HandlersHeld::now();
      jobs->cancel(id);
    });
  });
  jobs->finishWhileUserWaits(id);
  EXPECT_EQ(turns, 1);
  EXPECT_TRUE(heldInside);
  EXPECT_EQ(handlerRuns, 0);
  EXPECT_FALSE(HandlersHeld::now());
  EXPECT_EQ(endlessDelivered, 0);
  EXPECT_EQ(jobs->open(), 0);
}

// Finished by another step inside the wait, the job is delivered once, and
// the wait ends with it.
TEST_F(Jobs, AJobFinishedInsideTheWaitEndsItDeliveredOnce) {
  std::atomic<bool> release = false;
  std::vector<int> results;
  const FileJobs::JobId id = jobs->submit<int>(
      Kind::Scan, &asker,
      [&release](Connection&) {
        while (!release) std::this_thread::yield();
        return 7;
      },
      [&](std::optional<int> r) { results.push_back(r.value_or(-1)); });
  QObject::connect(jobs.get(), &FileJobs::userWaits, [&] {
    QTimer::singleShot(0, [&] {
      release = true;
      jobs->finish(id);
    });
  });
  jobs->finishWhileUserWaits(id);
  EXPECT_EQ(results, std::vector<int>{7});
  EXPECT_EQ(jobs->open(), 0);
}

TEST_F(Jobs, AFileAnotherProgramHoldsIsLeftToTheCaller) {
  seedOverdue(-10, "No");
  test::RecordedPolicy policy([] { return false; });
  {
    test::OutsideLock lock(db.path());
    ASSERT_TRUE(lock.held());
    EXPECT_EQ(ask(kLateQuery), 0u);
    EXPECT_EQ(policy.events, QStringList()) << "the caller waits and asks, where it may";
  }
  jobs->finish(ask(kLateQuery));
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{true}));
}

TEST_F(Jobs, AQuestionThatFailsThereHasNoAnswer) {
  jobs->finish(ask("Select * From nosuchtable"));
  jobs->finish(ask(kLateQuery));
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{std::nullopt, false})) << "the next question is answered";
}

TEST_F(Jobs, AMissingFileIsLeftToTheCaller) {
  const std::shared_ptr<FileJobs> elsewhere = FileJobs::of(db.folder() + "/elsewhere.mdb");
  EXPECT_EQ(elsewhere->submit<bool>(
                Kind::Question, &asker, [](Connection&) { return true; }, [](std::optional<bool>) {}, Reads::Now),
            0u);
  std::optional<std::optional<bool>> listed;
  elsewhere->finish(elsewhere->submit<bool>(
      Kind::Listing, &asker, [](Connection&) { return true; }, [&](std::optional<bool> r) { listed = r; }));
  ASSERT_TRUE(listed.has_value()) << "delivered";
  EXPECT_FALSE(listed->has_value()) << "without a result";
}

// A connection is its owner thread's: any other use ends the program
// rather than race it.
TEST(JobsDeathTest, AConnectionUsedFromAnotherThreadEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TempDatabase db;
  auto c = Connection::open(db.path());
  EXPECT_DEATH(std::thread([&] { c->changeStamp(); }).join(), "thread that does not own it");
  c->handOver();
  std::thread([&] {
    c->takeOver();
    c->changeStamp();
    c->handOver();
  }).join();
  c->takeOver();
  EXPECT_EQ(c->columns("calls").value(0), "Day") << "handed over and back, it is used as before";
}

}  // namespace
