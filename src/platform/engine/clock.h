#pragma once
#include <QDateTime>
#include <functional>

namespace selvane {

// The one present date and time of the program: the main window's clock,
// the scheduled-time box and the engine's Now () all read it, so that a
// test can set it.
class Clock {
 public:
  static QDateTime now();
  // Replaces the source of the present time; an empty function restores
  // the system clock.
  static void setSource(std::function<QDateTime()> source);
  // Convenience: a fixed present time.
  static void setFixed(const QDateTime& at);
  static void reset();
};

}  // namespace selvane
