// A question put off the caller's thread: answered as the view itself
// would be, of the file and the clock at the moment it was asked, and
// never left to a busy wait, neither of this program's own writes nor of
// the user interface.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/engine/busy.h"
#include "platform/engine/clock.h"
#include "platform/engine/connection.h"
#include "platform/engine/general_date.h"
#include "platform/engine/view_probe.h"
#include "support/busy_policy.h"
#include "support/outside_lock.h"
#include "support/seams.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;
using engine::ViewProbe;

namespace {

const QString kLateQuery = "Select * From overdue Where when < Now () and done = 'no';";
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 30, 0));

// Each test gets a fresh temporary database and a clock fixed at kNow, so "late" is judged against
// 10:30 on the seeded day unless a test moves the clock.
class Probe : public ::testing::Test {
 protected:
  // Inserts `copies` identical rows through a recursive counter, each dated kNow plus `minutes`.
  // For example, minutes -10 with one copy gives one row ten minutes before kNow, which is late;
  // minutes 5 gives a row that turns late once the clock passes kNow+5.
  void seedOverdue(int minutes, const QString& done, int copies = 1) {
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Overdue (\"when\", Done) SELECT %2, %3 FROM n")
                .arg(copies)
                .arg(test::quoted(GeneralDate::format(kNow.addSecs(minutes * 60))), test::quoted(done)));
  }
  // Asks and takes the answer, counting the calls of `answered`.
  std::optional<bool> askAndTake(ViewProbe& probe, const QString& source, const engine::Params& params = {}) {
    // The answer may arrive on the probe's own thread, so the count is atomic rather than a plain
    // int.
    std::atomic<int> calls = 0;
    // `ask` returns true only when the question was accepted; the refusals are shown in the
    // locked-file and missing-file tests.
    EXPECT_TRUE(probe.ask(source, params, [&] { ++calls; }));
    const std::optional<bool> answer = probe.take();
    // By the time `take` returns, `answered` must have run exactly once, whether the answer is a
    // value or empty.
    EXPECT_EQ(calls, 1);
    return answer;
  }

  test::TempDatabase db;
  test::FixedTimeAndBeeps clock{kNow};
};

// One row of the parameterised table below; a null `done` means no row is seeded at all.
struct AnswerCase {
  const char* name;
  int minutes;
  const char* done;
  const char* source;
  QStringList params;
};

class ProbeAnswers : public Probe, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ProbeAnswers, AsTheViewItselfDoes) {
  const AnswerCase& c = GetParam();
  if (c.done) seedOverdue(c.minutes, c.done);
  auto own = Connection::open(db.path());
  ViewProbe probe(db.path());
  // The expected value is whatever a plain connection's `viewHasRows` says for the same text and
  // parameters, so the probe must agree with the in-process check rather than with a fixed truth
  // table.
  EXPECT_EQ(askAndTake(probe, c.source, c.params), std::optional(own->viewHasRows(c.source, c.params)));
}

// The "Late" and "LateDone" rows differ only in Done. BoundYes binds "YES" against a stored "yes",
// so both sides must treat case the same way.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeAnswers,
    ::testing::Values(AnswerCase{"Empty", 0, nullptr, "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{"Late", -10, "No", "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{
                          "LateDone", -10, "Yes", "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{"Future", 10, "no", "Select * From overdue Where when < Now () and done = 'no';", {}},
                      AnswerCase{"BoundYes", 10, "yes", "Select * From overdue Where done = ?", {"YES"}},
                      AnswerCase{"BoundNo", 10, "yes", "Select * From overdue Where done = ?", {"no"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The row lies five minutes ahead, so at kNow it is not late. Moving the clock to kNow+10 before
// `take` must not change the answer already asked for, while a fresh question sees the row as
// late.
TEST_F(Probe, AnswersOfTheClockAtTheMomentOfAsking) {
  seedOverdue(5, "No");
  ViewProbe probe(db.path());
  std::atomic<int> calls = 0;
  ASSERT_TRUE(probe.ask(kLateQuery, {}, [&] { ++calls; }));
  Clock::setFixed(kNow.addSecs(10 * 60));
  EXPECT_EQ(probe.take(), std::optional(false));

  EXPECT_EQ(askAndTake(probe, kLateQuery), std::optional(true));
}

// Fifty thousand future rows keep the probe's read busy while this program's own connection
// writes. The write must go through at once, reporting one row, without any busy wait being
// recorded.
TEST_F(Probe, AWriteOfThisProgramWaitsForTheAnswerNotForTheFile) {
  seedOverdue(10, "No", 50'000);
  auto own = Connection::open(db.path());
  // The policy records every busy-wait event; the test expects its log to stay empty.
  test::RecordedPolicy policy([] { return false; });
  ViewProbe probe(db.path());
  std::atomic<int> calls = 0;
  ASSERT_TRUE(probe.ask(kLateQuery, {}, [&] { ++calls; }));

  EXPECT_EQ(own->execute("INSERT INTO overdue (when, done) VALUES (?, 'No')", {GeneralDate::format(kNow.addSecs(-60))}),
            1);

  EXPECT_EQ(policy.events, QStringList()) << "no wait shown, no question";
  // The late row was inserted after the question, so the answer reflects the file before the
  // insert.
  EXPECT_EQ(probe.take(), std::optional(false)) << "the file as it stood when asked";
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(askAndTake(probe, kLateQuery), std::optional(true));
}

// While another program holds the file, the probe refuses the question outright rather than
// waiting. It records no event, and the callback never runs.
TEST_F(Probe, AFileAnotherProgramHoldsIsLeftToTheCaller) {
  seedOverdue(-10, "No");
  ViewProbe probe(db.path());
  test::RecordedPolicy policy([] { return false; });
  {
    test::OutsideLock lock(db.path());
    ASSERT_TRUE(lock.held());
    std::atomic<int> calls = 0;
    EXPECT_FALSE(probe.ask(kLateQuery, {}, [&] { ++calls; }));
    EXPECT_EQ(probe.take(), std::nullopt);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(policy.events, QStringList()) << "the caller waits and asks, where it may";
  }
  // Once the lock's scope ends, the same probe answers normally.
  EXPECT_EQ(askAndTake(probe, kLateQuery), std::optional(true));
}

// A question that fails on the probe's side is still accepted and still calls back once; only the
// answer is empty. The probe stays usable for the next question.
TEST_F(Probe, AQuestionThatFailsThereHasNoAnswer) {
  ViewProbe probe(db.path());
  EXPECT_EQ(askAndTake(probe, "Select * From nosuchtable"), std::nullopt);
  EXPECT_EQ(askAndTake(probe, kLateQuery), std::optional(false)) << "the next question is answered";
}

// A path with no file behind it is refused at `ask`, and `take` then has nothing to give.
TEST_F(Probe, AMissingFileIsLeftToTheCaller) {
  ViewProbe probe(db.folder() + "/elsewhere.mdb");
  EXPECT_FALSE(probe.ask(kLateQuery, {}, [] {}));
  EXPECT_EQ(probe.take(), std::nullopt);
}

}  // namespace
