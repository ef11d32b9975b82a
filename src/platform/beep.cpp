/*
 * Sends each beep to the function setSink stored, or to Qt's default beep when none is set.
 */
#include "platform/beep.h"

#include <QApplication>

namespace selvane {

namespace {
std::function<void()>& sink() {
  static std::function<void()> fn;
  return fn;
}
}  // namespace

void Beep::sound() {
  if (sink()) sink()();
  else QApplication::beep();
}

void Beep::setSink(std::function<void()> fn) { sink() = std::move(fn); }

}  // namespace selvane
