// The view's cursor and its row ids: positions, BOF and EOF, the gap a
// delete leaves, rows added and removed; and row ids held as a run with
// holes behaving exactly as the same ids held as a list.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/engine/row_ids.h"
#include "platform/view_cursor.h"

using namespace selvane;
using engine::RowIds;
using engine::RowIdsBuilder;

namespace {

enum class Step { First, Last, Next, Previous, RemoveCurrent };

// The expected position: the two end flags and the current index, which is -1 when there is no
// current row.
struct Where {
  bool bof, eof;
  long long index;  // currentIndex()
};

ViewCursor cursorOver(long long rows) {
  ViewCursor c;
  // Ids 1 to rows; the second argument of range() is a count, as the ten-million run below shows.
  c.reset(RowIds::range(1, rows));
  return c;
}

void apply(ViewCursor& c, Step s) {
  switch (s) {
    case Step::First: c.moveFirst(); break;
    case Step::Last: c.moveLast(); break;
    case Step::Next: c.moveNext(); break;
    case Step::Previous: c.movePrevious(); break;
    case Step::RemoveCurrent: c.removeCurrent(); break;
  }
}

TEST(ViewCursor, MovesAndDeletesFollowTheRulesOfBeginningEndAndGap) {
  using S = Step;
  struct Case {
    const char* what;
    long long rows;
    std::vector<Step> steps;
    Where after;
  };
  // A delete leaves a gap: no current row, yet neither BOF nor EOF. From 3 rows, Next to index 1
  // and a remove leave ids 1 and 3. Next then lands on index 1 (id 3), and Previous on index 0 (id
  // 1).
  const Case cases[] = {
      {"a new view stands on its first row", 3, {}, {false, false, 0}},
      {"an empty view is at both ends", 0, {}, {true, true, -1}},
      {"moves on an empty view change nothing", 0, {S::First, S::Last, S::Next, S::Previous}, {true, true, -1}},
      {"next past the last row is EOF", 2, {S::Next, S::Next}, {false, true, -1}},
      {"next at EOF stays at EOF", 2, {S::Last, S::Next, S::Next, S::Next}, {false, true, -1}},
      {"previous from EOF is the last row", 2, {S::Last, S::Next, S::Next, S::Previous}, {false, false, 1}},
      {"previous before the first row is BOF", 2, {S::Previous}, {true, false, -1}},
      {"next from BOF is the first row", 2, {S::Previous, S::Previous, S::Next}, {false, false, 0}},
      {"last", 5, {S::Last}, {false, false, 4}},
      {"a delete leaves no current row and no end", 3, {S::Next, S::RemoveCurrent}, {false, false, -1}},
      {"next after a delete is the row after it", 3, {S::Next, S::RemoveCurrent, S::Next}, {false, false, 1}},
      {"previous after a delete is the row before it", 3, {S::Next, S::RemoveCurrent, S::Previous}, {false, false, 0}},
      {"previous after deleting the first row is BOF", 3, {S::RemoveCurrent, S::Previous}, {true, false, -1}},
      {"next after deleting the last row is EOF", 3, {S::Last, S::RemoveCurrent, S::Next}, {false, true, -1}},
      {"deleting the only row empties the view", 1, {S::RemoveCurrent}, {true, true, -1}},
      {"a delete at BOF deletes nothing", 2, {S::Previous, S::RemoveCurrent}, {true, false, -1}},
      {"first after a delete", 3, {S::Last, S::RemoveCurrent, S::First}, {false, false, 0}},
  };
  for (const Case& k : cases) {
    ViewCursor c = cursorOver(k.rows);
    for (Step s : k.steps) apply(c, s);
    EXPECT_EQ(c.bof(), k.after.bof) << k.what;
    EXPECT_EQ(c.eof(), k.after.eof) << k.what;
    EXPECT_EQ(c.currentIndex(), k.after.index) << k.what;
    // There is a current row exactly when the index is not -1.
    EXPECT_EQ(c.hasCurrent(), k.after.index >= 0) << k.what;
  }
}

TEST(ViewCursor, MovesReportWhetherThePositionChanged) {
  ViewCursor empty = cursorOver(0);
  EXPECT_FALSE(empty.moveFirst());
  EXPECT_FALSE(empty.moveLast());
  ViewCursor c = cursorOver(2);
  EXPECT_TRUE(c.moveNext());
  EXPECT_TRUE(c.moveNext());   // to EOF
  EXPECT_FALSE(c.moveNext());  // already there
  // Parks at BOF, from where there is nowhere further back to go.
  c.moveTo(-1);
  EXPECT_FALSE(c.movePrevious());
}

TEST(ViewCursor, MoveToParksOutOfRangeIndexesAtTheEnds) {
  // Any index below 0 parks at BOF, and any index at or past the count, 3 here, parks at EOF.
  const struct {
    long long to;
    Where after;
  } cases[] = {{-5, {true, false, -1}}, {-1, {true, false, -1}}, {0, {false, false, 0}},
               {2, {false, false, 2}},  {3, {false, true, -1}},  {99, {false, true, -1}}};
  for (const auto& k : cases) {
    ViewCursor c = cursorOver(3);
    c.moveTo(k.to);
    EXPECT_EQ(c.bof(), k.after.bof) << k.to;
    EXPECT_EQ(c.eof(), k.after.eof) << k.to;
    EXPECT_EQ(c.currentIndex(), k.after.index) << k.to;
  }
}

TEST(ViewCursor, RemovingARowInPlaceKeepsOrMovesTheCurrentOne) {
  // Over ids 1 to 4: standing on index 2 (id 3) and removing index 0 leaves 2, 3, 4, so the same
  // id 3 is now at index 1. Standing on the last index, 3, and removing it leaves index 2, the new
  // last row, id 3.
  const struct {
    const char* what;
    long long at, remove;
    bool wasCurrent;
    long long currentAfter, idAfter;
  } cases[] = {
      {"a row before the current one", 2, 0, false, 1, 3},
      {"a row after the current one", 1, 3, false, 1, 2},
      {"the current row: its successor", 1, 1, true, 1, 3},
      {"the current last row: the new last row", 3, 3, true, 2, 3},
  };
  for (const auto& k : cases) {
    ViewCursor c = cursorOver(4);  // ids 1..4
    c.moveTo(k.at);
    // removeAt() reports whether the removed row was the current one.
    EXPECT_EQ(c.removeAt(k.remove), k.wasCurrent) << k.what;
    EXPECT_EQ(c.count(), 3) << k.what;
    EXPECT_EQ(c.currentIndex(), k.currentAfter) << k.what;
    EXPECT_EQ(c.currentId(), k.idAfter) << k.what;
  }
}

TEST(ViewCursor, AppendedRowsBecomeCurrentOrLeaveEOFWhereItWas) {
  ViewCursor c = cursorOver(2);
  // With true, the appended id becomes current: index 2 after two rows.
  c.append(7, true);
  EXPECT_EQ(c.currentIndex(), 2);
  EXPECT_EQ(c.currentId(), 7);

  ViewCursor atEnd = cursorOver(2);
  atEnd.moveLast();
  atEnd.moveNext();
  // With false, a cursor at EOF stays there, and one standing on a row stays on it.
  atEnd.append(3, false);
  EXPECT_TRUE(atEnd.eof());
  EXPECT_EQ(atEnd.count(), 3);

  ViewCursor onFirst = cursorOver(2);
  onFirst.append(3, false);
  EXPECT_EQ(onFirst.currentIndex(), 0);

  ViewCursor empty = cursorOver(0);
  empty.append(5, true);
  EXPECT_FALSE(empty.bof());
  EXPECT_EQ(empty.currentId(), 5);
}

TEST(ViewCursor, ClearEmptiesTheViewAndGivesItsMemoryBack) {
  ViewCursor c;
  c.reset(RowIds::list({5, 3, 9}));
  c.clear();
  EXPECT_EQ(c.count(), 0);
  EXPECT_TRUE(c.bof() && c.eof());
  // clear() frees the list form's memory as well as emptying it.
  EXPECT_EQ(c.ids().heapBytes(), 0u);
}

// --- Row ids

std::vector<long long> contents(const RowIds& ids) {
  std::vector<long long> out;
  for (long long id : ids) out.push_back(id);
  return out;
}

TEST(RowIds, ABuilderKeepsConsecutiveIdsAsARunAndAnythingElseAsAList) {
  // A run needs each id to be one above the last. Empty and single-id inputs count as runs, while
  // a gap, a descending order or a duplicate makes a list.
  const struct {
    std::vector<long long> listed;
    bool range;
  } cases[] = {
      {{}, true}, {{4}, true}, {{4, 5, 6, 7}, true}, {{4, 6, 7}, false}, {{3, 2, 1}, false}, {{1, 2, 3, 3}, false},
  };
  for (const auto& k : cases) {
    RowIdsBuilder b(k.listed.size());
    for (long long id : k.listed) b.add(id);
    const RowIds ids = b.finish();
    EXPECT_EQ(ids.isRange(), k.range) << k.listed.size();
    EXPECT_EQ(contents(ids), k.listed);
    if (k.range) {
      // A run uses no heap memory for its ids.
      EXPECT_EQ(ids.heapBytes(), 0u);
    }
  }
}

TEST(RowIds, ARunCostsNoMemoryWhateverItsLength) {
  const RowIds ids = RowIds::range(1, 10'000'000);
  EXPECT_EQ(ids.size(), 10'000'000u);
  // The last of ten million ids is reached without any heap memory behind the run.
  EXPECT_EQ(ids.at(9'999'999), 10'000'000);
  EXPECT_EQ(ids.heapBytes(), 0u);
}

// Every operation on a run (with holes) gives what the same operation
// gives on a plain list of the same ids.
TEST(RowIds, ARunWithHolesReadsAsTheListItStandsFor) {
  // A fixed seed makes every failure repeatable.
  std::mt19937 random(20261217);
  for (int round = 0; round < 200; ++round) {
    // Runs start at 1 to 5 and hold 0 to 39 ids.
    const long long first = random() % 5 + 1;
    const long long count = random() % 40;
    RowIds ids = RowIds::range(first, count);
    std::vector<long long> model(static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i) model[size_t(i)] = first + i;
    for (int step = 0; step < 30; ++step) {
      // Values 0 and 1 erase a random index, 2 appends and 3 changes nothing, so that step
      // compares the same state again.
      const unsigned what = random() % 4;
      if (what < 2 && !model.empty()) {
        const size_t index = random() % model.size();
        ids.erase(static_cast<long long>(index));
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
      } else if (what == 2) {
        // The table's next row, or now and then one out of order.
        const long long next = model.empty() ? first : model.back() + (random() % 5 == 0 ? 3 : 1);
        ids.append(next);
        model.push_back(next);
      }
      ASSERT_EQ(ids.size(), model.size()) << "round " << round;
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(ids.at(static_cast<long long>(i)), model[i]) << round;
      // indexOf() is checked for every id from one below the starting run to a little past it,
      // including erased ids and ids never held, which must give -1.
      for (long long id = first - 1; id <= first + count + 5; ++id) {
        const auto it = std::find(model.begin(), model.end(), id);
        const long long expected = it == model.end() ? -1 : it - model.begin();
        ASSERT_EQ(ids.indexOf(id), expected) << "id " << id << " round " << round;
      }
    }
  }
}

TEST(RowIds, DeletesInTheMiddleOfALongRunStayCheap) {
  RowIds ids = RowIds::range(1, 1'000'000);
  // Three holes: id 500001, then id 1, then the last id, 1000000, leaving 999997 ids.
  ids.erase(500'000);  // id 500001
  ids.erase(0);        // id 1
  ids.erase(ids.size() - 1);
  // The container is still a run after three holes, using under a kilobyte of heap.
  EXPECT_TRUE(ids.isRange());
  EXPECT_LT(ids.heapBytes(), 1024u);
  EXPECT_EQ(ids.size(), 999'997u);
  EXPECT_EQ(ids.at(0), 2);
  // With id 1 gone, index 499998 holds 500000; the next index skips the hole at 500001 to give
  // 500002.
  EXPECT_EQ(ids.at(499'998), 500'000);
  EXPECT_EQ(ids.at(499'999), 500'002);
  EXPECT_EQ(ids.indexOf(500'001), -1);
  EXPECT_EQ(ids.at(ids.size() - 1), 999'999);
}

}  // namespace
