#pragma once
#include "platform/engine/row_ids.h"

namespace selvane {

// Where a view stands: its row ids and one position. The position runs from
// -1 (BOF) through 0..count-1 to count (EOF). Right after the current row is
// removed there is a gap: no row is current, the rows after the removed one
// start at the position, and the next move goes on from there.
class ViewCursor {
 public:
  // A new view: on its first row, or at both ends when it is empty.
  void reset(engine::RowIds ids);
  // Drops the rows and their memory; the view is empty.
  void clear();

  long long count() const { return static_cast<long long>(ids_.size()); }
  bool bof() const { return ids_.empty() || (!gap_ && pos_ < 0); }
  bool eof() const { return ids_.empty() || (!gap_ && pos_ >= count()); }
  bool hasCurrent() const { return !gap_ && pos_ >= 0 && pos_ < count(); }
  // -1 when no row is current.
  long long currentIndex() const { return hasCurrent() ? pos_ : -1; }
  // Precondition: hasCurrent().
  long long currentId() const { return ids_.at(pos_); }
  long long idAt(long long index) const { return ids_.at(index); }
  long long indexOf(long long id) const { return ids_.indexOf(id); }
  const engine::RowIds& ids() const { return ids_; }

  // Each returns whether the position changed hands (false: nothing to do,
  // as MoveFirst on an empty view or MoveNext at EOF).
  bool moveFirst();
  bool moveLast();
  bool moveNext();
  bool movePrevious();
  // -1 and count() park the position at BOF and EOF.
  void moveTo(long long index);

  // The current row was deleted: leaves the gap. Returns its index, or -1
  // when no row was current.
  long long removeCurrent();
  // A row was deleted in place (from a grid): the row that takes its place
  // becomes current when it was current (the new last row when the last one
  // went). Returns whether it was current.
  bool removeAt(long long index);
  // A row was added at the end of the view. `makeCurrent`: it becomes
  // current; otherwise a position at EOF stays after the last row.
  void append(long long id, bool makeCurrent);

 private:
  engine::RowIds ids_;
  long long pos_ = -1;
  bool gap_ = false;
};

}  // namespace selvane
