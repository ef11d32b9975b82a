/*
 * Keeps the program's one busy policy in a function-local static, empty until setBusyPolicy
 * replaces it whole.
 */
#include "platform/engine/busy.h"

namespace selvane::engine {

namespace {
BusyPolicy& current() {
  static BusyPolicy policy;
  return policy;
}
}  // namespace

void setBusyPolicy(BusyPolicy policy) { current() = std::move(policy); }
const BusyPolicy& busyPolicy() { return current(); }

}  // namespace selvane::engine
