#pragma once
#include <QObject>
#include <functional>

namespace selvane {

// Runs one handler of ours to its end. A failure the database engine
// reports stops here, where our code began, and never travels through
// Qt's own event-handling frames: its message is shown and the program
// ends in order. Everything a control, a timer or a window event starts
// goes through this.
void runHandler(const std::function<void()>& handler);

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
