#include "platform/user_waits.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QEvent>

namespace selvane {

namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

// A run without a user interface (a tool, a benchmark) has no cursor.
bool hasCursor() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

UserWaits::UserWaits() {
  if (hasCursor()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Input the window system still holds stays there (the wait's event loop
  // excludes it); this keeps what reaches the program by any other way.
  QCoreApplication::instance()->installEventFilter(this);
}

UserWaits::~UserWaits() {
  QCoreApplication::instance()->removeEventFilter(this);
  if (hasCursor()) QGuiApplication::restoreOverrideCursor();
  // Handed on through the event loop, in order, once the step that waited
  // is over.
  for (Kept& k : kept_)
    if (k.receiver) QCoreApplication::postEvent(k.receiver, k.event.release());
}

bool UserWaits::eventFilter(QObject* receiver, QEvent* event) {
  // A window closed from its frame waits too, handed on to the window
  // system's own window, which closes its widget as it would have.
  const bool closedByUser = event->type() == QEvent::Close && event->spontaneous() && receiver->isWindowType();
  if (!isUserInput(event->type()) && !closedByUser) return false;
  kept_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
  return true;
}

}  // namespace selvane
