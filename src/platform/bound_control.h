#pragma once
#include <QString>

namespace selvane {

// A control bound to one field of a data source's current row: the data
// source shows the row's value in it after every move, refresh and add, and
// collects its text at Update: always for a new row, and for a row in edit
// only when the text was changed since then (typed by the user or set by
// the program), so that an untouched field is written back as stored.
class BoundControl {
 public:
  virtual ~BoundControl() = default;
  virtual QString boundField() const = 0;
  // Shows a value from the row; does not count as a change.
  virtual void showBoundValue(const QString& value) = 0;
  virtual QString boundText() const = 0;
  virtual bool boundTextChanged() const = 0;
  virtual void clearBoundTextChanged() = 0;
};

}  // namespace selvane
