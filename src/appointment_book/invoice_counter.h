#pragma once
#include <QString>

namespace selvane {

// The next invoice number, kept as decimal text in the main window's
// carrier and saved as the setting "backup". It is text, not a machine
// integer, so that a counter of any length advances exactly.
class InvoiceCounter {
 public:
  // What the counter becomes once `current` has been handed out: an empty
  // counter counts as 1 and so becomes 2; a decimal number (blanks around
  // it allowed) grows by one and is written back in plain decimal, without
  // leading zeros ("007" becomes "8"). A text that is no decimal number can
  // only come from a setting edited outside the program; the numbering then
  // starts again at "1" rather than handing out the same text for ever.
  static QString next(const QString& current);
};

}  // namespace selvane
