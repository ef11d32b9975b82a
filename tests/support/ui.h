#pragma once
#include <QApplication>
#include <QWidget>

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

}  // namespace selvane::test
