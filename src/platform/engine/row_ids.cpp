/*
 * Holds a set of row ids in one of two forms: a run of consecutive ids from first_ spanning count_
 * slots less a sorted list of holes, or a plain list. Appending the next id of the run, or erasing
 * at its ends, keeps the run form. Any other append, or too many holes, converts the run to a list
 * through toList(). RowIdsBuilder grows a run the same way, switching to a list reserved for the
 * expected count.
 */
#include "platform/engine/row_ids.h"

#include <algorithm>
#include <numeric>

namespace selvane::engine {

namespace {

// Past this many holes a run is no cheaper than a list, and slower to index.
constexpr size_t kMaxHoles = 4096;

}  // namespace

RowIds RowIds::range(long long first, long long count) {
  RowIds r;
  r.first_ = first;
  r.count_ = count < 0 ? 0 : count;
  return r;
}

RowIds RowIds::list(std::vector<long long> ids) {
  RowIds r;
  r.ranged_ = false;
  r.ids_ = std::move(ids);
  return r;
}

// For a run, size is its slots less its holes: first 10, count 5, holes {11,13} gives 3.
size_t RowIds::size() const { return ranged_ ? static_cast<size_t>(count_) - holes_.size() : ids_.size(); }

// How many ids of the run survive before the hole at this position.
long long RowIds::survivorsBeforeHole(size_t hole) const {
  return holes_[hole] - first_ - static_cast<long long>(hole);
}

long long RowIds::at(long long index) const {
  if (!ranged_) return ids_[static_cast<size_t>(index)];
  // Every hole whose survivors-before count is at most the index lies
  // before the id sought and pushes it one further.
  size_t lo = 0, hi = holes_.size();
  // With first 10 and holes {11,13}, survivors-before are 1 and 2; index 1 passes only the first
  // hole, so lo is 1 and the id is 10+1+1 = 12.
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (survivorsBeforeHole(mid) <= index) lo = mid + 1;
    else hi = mid;
  }
  return first_ + index + static_cast<long long>(lo);
}

long long RowIds::indexOf(long long id) const {
  if (!ranged_) {
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : static_cast<long long>(it - ids_.begin());
  }
  if (id < first_ || id >= first_ + count_) return -1;
  const auto it = std::lower_bound(holes_.begin(), holes_.end(), id);
  if (it != holes_.end() && *it == id) return -1;
  // Subtracts the holes below id: id 14 with holes {11,13} gives 14-10-2 = 2.
  return id - first_ - static_cast<long long>(it - holes_.begin());
}

void RowIds::append(long long id) {
  if (ranged_) {
    // An empty run with no holes restarts at any id.
    if (count_ == 0 && holes_.empty()) {
      first_ = id;
      count_ = 1;
      return;
    }
    if (id == first_ + count_) {
      ++count_;
      return;
    }
    toList();
  }
  ids_.push_back(id);
}

void RowIds::erase(long long index) {
  if (!ranged_) {
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  const long long id = at(index);
  if (id == first_ + count_ - 1) {
    // The last id goes, and with it any holes that now end the run.
    --count_;
    while (!holes_.empty() && holes_.back() == first_ + count_ - 1) {
      holes_.pop_back();
      --count_;
    }
  } else if (id == first_ && holes_.empty()) {
    ++first_;
    --count_;
  } else {
    holes_.insert(std::lower_bound(holes_.begin(), holes_.end(), id), id);
    if (holes_.size() > kMaxHoles) toList();
  }
  // An emptied run drops its holes so append() can restart it at any id.
  if (count_ == 0) holes_.clear();
}

void RowIds::clear() {
  ranged_ = true;
  first_ = 0;
  count_ = 0;
  // Swapping with empty vectors frees their capacity, which heapBytes() counts.
  std::vector<long long>().swap(holes_);
  std::vector<long long>().swap(ids_);
}

size_t RowIds::heapBytes() const { return (holes_.capacity() + ids_.capacity()) * sizeof(long long); }

void RowIds::toList() {
  std::vector<long long> ids;
  // The extra slot leaves room for the id append() pushes right after.
  ids.reserve(size() + 1);
  auto hole = holes_.begin();
  for (long long id = first_; id < first_ + count_; ++id) {
    if (hole != holes_.end() && *hole == id) {
      ++hole;
      continue;
    }
    ids.push_back(id);
  }
  *this = list(std::move(ids));
}

void RowIdsBuilder::add(long long id) {
  if (ids_.ranged_) {
    if (ids_.count_ == 0) {
      ids_.first_ = id;
      ids_.count_ = 1;
      return;
    }
    if (id == ids_.first_ + ids_.count_) {
      ++ids_.count_;
      return;
    }
    std::vector<long long> list;
    // Reserves for the expected count, or at least the run plus the new id.
    list.reserve(std::max(expected_, static_cast<size_t>(ids_.count_) + 1));
    list.resize(static_cast<size_t>(ids_.count_));
    std::iota(list.begin(), list.end(), ids_.first_);
    ids_ = RowIds::list(std::move(list));
  }
  ids_.ids_.push_back(id);
}

RowIds RowIdsBuilder::finish() { return std::move(ids_); }

}  // namespace selvane::engine
