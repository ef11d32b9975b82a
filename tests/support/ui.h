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

// Waits (without asserting how long) until `read` returns `expected`;
// returns what it read last, for the caller's EXPECT_EQ. (QTest's QTRY_
// macros report to QTest, not to GoogleTest, and would pass silently.)
template <class T>
T waitFor(const std::function<T()>& read, const T& expected, int timeoutMs = 5000) {
  (void)QTest::qWaitFor([&] { return read() == expected; }, timeoutMs);
  return read();
}

inline QString waitForText(const std::function<QString()>& read, const QString& expected) {
  return waitFor<QString>(read, expected);
}

}  // namespace selvane::test
