#pragma once
#include <QString>
#include <functional>

namespace selvane::engine {

// What the engine does while another program holds the file: the user
// interface says how a wait looks and whether to try again. The engine
// itself knows nothing of windows.
struct BusyPolicy {
  // Called with true when a statement starts waiting for the file and with
  // false when that wait is over (however it ended).
  std::function<void(bool waiting)> waiting;
  // Called when the file stayed locked past the wait; true runs the same
  // statement again, false gives up (FileBusyError, answered).
  std::function<bool(const QString& path)> retry;
};

// Installed once by the application; without one the engine gives up at
// the end of the wait and says why.
void setBusyPolicy(BusyPolicy policy);
const BusyPolicy& busyPolicy();

}  // namespace selvane::engine
