// The cache of rows shown: found by row id, dropped one by one or whole,
// and never larger than its capacity.
#include <gtest/gtest.h>

#include "platform/row_cache.h"

using namespace selvane;

namespace {

QStringList row(int n) { return {QString::number(n), QStringLiteral("name %1").arg(n)}; }

TEST(RowCache, KeepsRowsByIdUntilDropped) {
  RowCache cache(8);
  EXPECT_EQ(cache.find(1), nullptr);
  cache.put(1, row(1));
  cache.put(2, row(2));
  ASSERT_NE(cache.find(2), nullptr);
  EXPECT_EQ(*cache.find(2), row(2));
  cache.put(2, row(20));  // a row read again replaces the old copy
  EXPECT_EQ(*cache.find(2), row(20));
  cache.drop(2);
  EXPECT_EQ(cache.find(2), nullptr);
  EXPECT_NE(cache.find(1), nullptr);
  cache.clear();
  EXPECT_EQ(cache.find(1), nullptr);
  EXPECT_EQ(cache.size(), 0);
}

TEST(RowCache, AFullCacheIsDroppedWholeBeforeTheNextNewRow) {
  RowCache cache(3);
  for (int id = 1; id <= 3; ++id) cache.put(id, row(id));
  cache.put(2, row(22));  // no new row: nothing dropped
  EXPECT_EQ(cache.size(), 3);
  cache.put(4, row(4));
  EXPECT_EQ(cache.size(), 1);
  EXPECT_EQ(cache.find(1), nullptr);
  EXPECT_EQ(*cache.find(4), row(4));
  for (int id = 10; id < 100; ++id) {
    cache.put(id, row(id));
    ASSERT_LE(cache.size(), 3);
  }
}

TEST(RowCache, WithNoCapacityNothingIsKept) {
  RowCache cache(0);
  cache.put(1, row(1));
  EXPECT_EQ(cache.find(1), nullptr);
}

}  // namespace
