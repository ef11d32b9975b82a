#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

namespace selvane {

// Runs one handler of ours to its end. A failure the database engine
// reports stops here, where our code began, and never travels through
// Qt's own event-handling frames: its message is shown and the program
// ends in order. Everything a control, a timer or a window event starts
// goes through this.
void runHandler(const std::function<void()>& handler);

// While one lives, no handler of ours runs (the user is asked about a file
// another program holds, in a message box whose own event loop runs).
class HandlersHeld {
 public:
  HandlersHeld();
  ~HandlersHeld();
  HandlersHeld(const HandlersHeld&) = delete;
  HandlersHeld& operator=(const HandlersHeld&) = delete;
  static bool now();
};

// Runs a step that brings in what was worked out off the event loop (an
// answer, a listing) for `context`, as runHandler does; while handlers are
// held it is kept, and run through the event loop once they are released,
// in the order it came. Dropped when the context is gone or the program
// ends.
void deliverWhenFree(QObject* context, std::function<void()> step);

// The slot to connect a control's or timer's signal to: the member
// handler, run through runHandler; the signal's arguments are dropped.
template <class W>
auto handler(W* window, void (W::*method)()) {
  return [window, method] { runHandler([window, method] { (window->*method)(); }); };
}

// A handler given as a function object (a lambda with its own captures).
template <class F>
auto handler(F f) {
  return [f = std::move(f)] { runHandler(f); };
}

}  // namespace selvane
