#include "platform/engine/clock.h"

namespace selvane {

namespace {
std::function<QDateTime()>& source() {
  static std::function<QDateTime()> fn;
  return fn;
}
}  // namespace

QDateTime Clock::now() {
  return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> fn) { source() = std::move(fn); }

void Clock::setFixed(const QDateTime& at) {
  source() = [at] { return at; };
}

void Clock::reset() { source() = nullptr; }

}  // namespace selvane
