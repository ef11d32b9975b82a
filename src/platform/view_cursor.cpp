/*
 * Moves a position over row ids from -1 (BOF) to count (EOF); after removeCurrent a gap flag lets
 * the next move land on the row that slid into place.
 */
#include "platform/view_cursor.h"

#include <algorithm>

namespace selvane {

void ViewCursor::reset(engine::RowIds ids) {
  ids_ = std::move(ids);
  pos_ = ids_.empty() ? -1 : 0;
  gap_ = false;
}

void ViewCursor::clear() {
  ids_.clear();
  pos_ = -1;
  gap_ = false;
}

bool ViewCursor::moveFirst() {
  if (ids_.empty()) return false;
  pos_ = 0;
  gap_ = false;
  return true;
}

bool ViewCursor::moveLast() {
  if (ids_.empty()) return false;
  pos_ = count() - 1;
  gap_ = false;
  return true;
}

bool ViewCursor::moveNext() {
  if (gap_) {
    gap_ = false;  // the row after the deleted one already sits at pos
    return true;
  }
  if (pos_ >= count()) return false;
  ++pos_;
  return true;
}

bool ViewCursor::movePrevious() {
  if (gap_) {
    gap_ = false;
    pos_ -= 1;
    return true;
  }
  if (pos_ < 0) return false;
  // From EOF (pos = count) this lands on the last row; from 0 it reaches BOF at -1.
  pos_ = std::min(pos_, count()) - 1;
  return true;
}

void ViewCursor::moveTo(long long index) {
  pos_ = std::clamp<long long>(index, -1, count());
  gap_ = false;
}

long long ViewCursor::removeCurrent() {
  if (!hasCurrent()) return -1;
  const long long index = pos_;
  ids_.erase(index);
  gap_ = true;
  return index;
}

bool ViewCursor::removeAt(long long index) {
  if (index < 0 || index >= count()) return false;
  const bool wasCurrent = hasCurrent() && pos_ == index;
  ids_.erase(index);
  // Removing index 1 with pos 3 leaves the same row current at pos 2.
  if (index < pos_) --pos_;
  // Removing the current last row moves pos onto the new last row, or to -1 when none is left.
  if (wasCurrent && pos_ >= count()) pos_ = count() - 1;
  return wasCurrent;
}

void ViewCursor::append(long long id, bool makeCurrent) {
  // A cursor parked at EOF stays after the new row: count 3, pos 3 becomes pos 4.
  const bool wasAtEOF = !gap_ && pos_ >= count();
  ids_.append(id);
  if (makeCurrent) {
    pos_ = count() - 1;
    gap_ = false;
  } else if (wasAtEOF) {
    pos_ = count();
  }
}

}  // namespace selvane
