/*
 * Holds rows by id in a hash that is emptied whole when a new id arrives at capacity.
 */
#include "platform/row_cache.h"

namespace selvane {

const QStringList* RowCache::find(long long id) const {
  auto it = rows_.constFind(id);
  return it == rows_.cend() ? nullptr : &it.value();
}

void RowCache::put(long long id, const QStringList& row) {
  if (capacity_ <= 0) return;
  // At capacity 2 holding ids 1 and 2, put(3) leaves only 3.
  if (rows_.size() >= capacity_ && !rows_.contains(id)) rows_.clear();
  rows_.insert(id, row);
}

void RowCache::drop(long long id) { rows_.remove(id); }

void RowCache::clear() { rows_.clear(); }

}  // namespace selvane
