#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace selvane::engine {

// The row ids of a view, in the view's order. A run of consecutive ids (a
// whole table that never lost a row, or a search that every row matched)
// is held as its first id and its length, with the few ids removed from it
// since, so that a view of millions of rows costs next to nothing; any
// other order is held as a plain list.
class RowIds {
 public:
  RowIds() = default;
  // The ids first, first + 1, ..., first + count - 1.
  static RowIds range(long long first, long long count);
  static RowIds list(std::vector<long long> ids);

  size_t size() const;
  bool empty() const { return size() == 0; }
  // Precondition: 0 <= index < size().
  long long at(long long index) const;
  long long operator[](size_t index) const { return at(static_cast<long long>(index)); }

  // Reads the ids in order, as a list would be read.
  class const_iterator {
   public:
    using value_type = long long;
    using difference_type = std::ptrdiff_t;
    const_iterator(const RowIds* ids, size_t index) : ids_(ids), index_(index) {}
    long long operator*() const { return (*ids_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return index_ == o.index_; }

   private:
    const RowIds* ids_;
    size_t index_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  // Position of an id in the view, -1 when it is not there.
  long long indexOf(long long id) const;

  void append(long long id);
  // Precondition: 0 <= index < size().
  void erase(long long index);
  // Empties the list and gives its memory back.
  void clear();

  bool isRange() const { return ranged_; }
  // Bytes held beyond the object itself.
  size_t heapBytes() const;

 private:
  friend class RowIdsBuilder;
  void toList();
  long long survivorsBeforeHole(size_t hole) const;

  bool ranged_ = true;
  long long first_ = 0;
  long long count_ = 0;           // length of the run, holes included
  std::vector<long long> holes_;  // ids removed from the run, ascending
  std::vector<long long> ids_;    // the list, when not a range
};

// Collects ids as a listing yields them: stays a range while they come
// consecutive, becomes a list (reserved for `expected`) at the first that
// does not.
class RowIdsBuilder {
 public:
  explicit RowIdsBuilder(size_t expected = 0) : expected_(expected) {}
  void add(long long id);
  RowIds finish();

 private:
  size_t expected_;
  RowIds ids_;
};

}  // namespace selvane::engine
