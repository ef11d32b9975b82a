/*
 * Drives a program window through its steps: unload() and the close box both go through
 * runUnloadSteps, which asks Form_QueryUnload and then runs Form_Unload before the registry
 * forgets the window. Activation and showing run the window's steps through runHandler, so they
 * are skipped while handlers are held or the program stops. markUnloaded and dispose end a window
 * without deleting it at once.
 */
#include "platform/form.h"

#include <QScreen>

#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include "platform/data_source.h"
#include "platform/handler.h"
#include "platform/window_registry.h"

namespace selvane {

namespace {
const QString kIconPath = QStringLiteral(":/icons/selvane.png");

const QIcon& programIcon() {
  static const QIcon icon = QFile::exists(kIconPath) ? QIcon(kIconPath) : QIcon();
  return icon;
}
}  // namespace

Form::Form(const QString& name, QWidget* parent) : QMainWindow(parent) {
  setObjectName(name);
  if (!programIcon().isNull()) setWindowIcon(programIcon());
}

bool Form::unload() {
  if (unloaded_) return true;
  // When the window ended during its steps, unloaded_ is already true, so the caller still hears
  // it is gone.
  if (!runUnloadSteps(false)) return unloaded_;
  WindowRegistry::instance().forget(*this);
  return true;
}

bool Form::runUnloadSteps(bool byUser) {
  unloadByUser_ = byUser;
  const bool agreed = Form_QueryUnload();
  unloadByUser_ = false;
  // The main window's steps end the program, which ends this window too.
  if (!agreed || unloaded_) return false;
  Form_Unload();
  // Form_Unload may itself end the window; then the registry has nothing left to forget.
  return !unloaded_;
}

void Form::closeEvent(QCloseEvent* event) {
  if (unloaded_) {
    event->accept();
    return;
  }
  bool unloadedNow = false;
  // runHandler may skip the step (program stopping, handlers held); unloadedNow then stays false
  // and the close is refused unless the window has already ended.
  runHandler([&] { unloadedNow = runUnloadSteps(true); });
  if (!unloadedNow) {
    if (unloaded_) event->accept();
    else event->ignore();
    return;
  }
  event->accept();
  WindowRegistry::instance().forget(*this);
}

void Form::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The activation step runs only when the registry counts this as a new activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !unloaded_ &&
      WindowRegistry::instance().noteActivated(*this))
    runHandler([this] { Form_Activate(); });
}

void Form::completeViews() {
  for (DataSource* source : findChildren<DataSource*>()) source->completeView();
}

void Form::showEvent(QShowEvent* event) {
  runHandler([this] { completeViews(); });
  QMainWindow::showEvent(event);
}

void Form::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // Shown again, it becomes the active window anew (a minimized window
  // restored does not).
  if (!event->spontaneous()) WindowRegistry::instance().noteHidden(*this);
}

void Form::markUnloaded() {
  if (unloaded_) return;
  unloaded_ = true;
  setProperty("selvaneUnloaded", true);
  for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
}

void Form::dispose() {
  if (disposed_) return;
  disposed_ = true;
  markUnloaded();
  hide();
  // Deleted later, so a window still on the call stack stays valid until control returns to the
  // event loop.
  deleteLater();
}

QWidget* Form::makeClientArea() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  return client;
}

void Form::openMaximized() {
  setGeometry(screen()->availableGeometry());
  setWindowState(Qt::WindowMaximized);
}

}  // namespace selvane
