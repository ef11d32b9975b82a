#pragma once
#include <QString>
#include <functional>

#include "platform/engine/errors.h"

namespace selvane::engine {

// What the engine does while another program holds the file, or while the
// disk or the folder refuses a write to it: the user interface says how a
// wait looks and whether to try again. The engine itself knows nothing of
// windows.
struct BusyPolicy {
  // Called with true when a statement starts waiting for the file and with
  // false when that wait is over (however it ended).
  std::function<void(bool waiting)> waiting;
  // Called when the file stayed locked, or a write to it stayed refused,
  // past the wait; true runs the same statement again, false gives up
  // (FileBusyError, answered).
  std::function<bool(const QString& path, FileTrouble trouble)> retry;
};

// Installed once by the application; without one the engine gives up at
// the end of the wait and says why.
void setBusyPolicy(BusyPolicy policy);
const BusyPolicy& busyPolicy();

}  // namespace selvane::engine
