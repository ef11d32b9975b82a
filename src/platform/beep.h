#pragma once
#include <functional>

namespace selvane {

// The platform's default beep, behind a seam that tests can observe.
class Beep {
 public:
  static void sound();
  // Replaces what a beep does; an empty function restores the real beep.
  static void setSink(std::function<void()> sink);
};

}  // namespace selvane
