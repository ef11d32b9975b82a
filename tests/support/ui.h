#pragma once
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>

namespace selvane::test {

// The loaded, top-level window with this objectName, or nullptr.
inline QWidget* findWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && !w->property("selvaneUnloaded").toBool()) return w;
  return nullptr;
}

// A control of a loaded window, found by the names a user sees.
template <class T = QObject>
T* findControl(const QString& window, const QString& control) {
  QWidget* w = findWindow(window);
  return w ? w->findChild<T*>(control) : nullptr;
}

// Lets queued work (deferred deletes, posted events) run.
inline void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// How long a test waits for an event that must come (a timer's tick, an
// answer from a thread, a window becoming active) before it calls the event
// lost. Long enough for a machine that is very busy or runs the tests under
// a sanitizer; a test that passes never waits for it to run out.
constexpr int kEventTimeoutMs = 120000;

// Runs the event loop until `done` holds; false when the event never came.
inline bool waitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, kEventTimeoutMs); }

// Waits (without asserting how long) until `read` returns `expected`;
// returns what it read last, for the caller's EXPECT_EQ. (QTest's QTRY_
// macros report to QTest, not to GoogleTest, and would pass silently.)
template <class T>
T waitFor(const std::function<T()>& read, const T& expected) {
  (void)waitUntil([&] { return read() == expected; });
  return read();
}

// Waits until the window is the active one (it shows keyboard focus).
inline bool waitUntilActive(QWidget* window) { return QTest::qWaitForWindowActive(window, kEventTimeoutMs); }
// Waits until the window is shown on the screen.
inline bool waitUntilExposed(QWidget* window) { return QTest::qWaitForWindowExposed(window, kEventTimeoutMs); }

inline QString waitForText(const std::function<QString()>& read, const QString& expected) {
  return waitFor<QString>(read, expected);
}

}  // namespace selvane::test
