/*
 * Keeps an optional fixed time in a function-local static; now() returns it while set, otherwise
 * the system's current date and time.
 */
#include "platform/engine/clock.h"

#include <optional>

namespace selvane {

namespace {
std::optional<QDateTime>& fixedTime() {
  static std::optional<QDateTime> at;
  return at;
}
}  // namespace

QDateTime Clock::now() { return fixedTime() ? *fixedTime() : QDateTime::currentDateTime(); }

void Clock::setFixed(const QDateTime& at) { fixedTime() = at; }

void Clock::reset() { fixedTime().reset(); }

}  // namespace selvane
