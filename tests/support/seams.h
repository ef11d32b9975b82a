#pragma once
#include <QDateTime>
#include <QString>

#include "platform/beep.h"
#include "platform/engine/clock.h"

namespace selvane::test {

// For the life of the object the program's clock stands at a fixed time and
// its beeps are counted instead of sounded.
class FixedTimeAndBeeps {
 public:
  explicit FixedTimeAndBeeps(const QDateTime& at) {
    Clock::setFixed(at);
    Beep::setSink([this] { ++beeps; });
  }
  ~FixedTimeAndBeeps() {
    Beep::setSink({});
    Clock::reset();
  }
  FixedTimeAndBeeps(const FixedTimeAndBeeps&) = delete;
  FixedTimeAndBeeps& operator=(const FixedTimeAndBeeps&) = delete;

  int beeps = 0;
};

// A text as an SQL literal, for seeding test files.
inline QString quoted(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

}  // namespace selvane::test
