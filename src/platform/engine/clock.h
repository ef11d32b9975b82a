#pragma once
#include <QDateTime>

namespace selvane {

// The one present date and time of the program: the main window's clock,
// the scheduled-time box and the engine's Now () all read it, so that a
// test can set it.
class Clock {
 public:
  static QDateTime now();
  // A fixed present time, until reset() restores the system clock.
  static void setFixed(const QDateTime& at);
  static void reset();
};

}  // namespace selvane
