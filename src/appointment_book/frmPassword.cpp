#include "appointment_book/frmPassword.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/settings_keys.h"
#include "appointment_book/stored_password.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "platform/window_registry.h"

namespace selvane {

frmPassword::frmPassword() : Form(QStringLiteral("frmPassword")) {
  // A border but no title bar, hence no close box. A dialog to the window
  // system, so that it is kept in front of the window it belongs to (a
  // plain window would not be, whatever its transient parent).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
  QWidget* client = makeClientArea();
  const QRect frame = twipsRect(3435, 4890, 1995, 1005);
  move(frame.topLeft());
  resize(frame.size());

  lblPassword =
      makeLabel(client, QStringLiteral("lblPassword"), QStringLiteral(" Enter Password"), twipsRect(60, 60, 1815, 255));
  lblPassword->setFrameShape(QFrame::Box);
  lblPassword->setLineWidth(1);
  lblPassword->setAutoFillBackground(true);
  lblPassword->setBackgroundRole(QPalette::Base);
  lblPassword->setForegroundRole(QPalette::Text);
  lblPassword->hide();

  txtInputPassword = makeTextBox(client, QStringLiteral("txtInputPassword"), twipsRect(60, 360, 1815, 285));
  txtInputPassword->setEchoMode(QLineEdit::Password);
  txtInputPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  txtInputPassword->setFont(msSansSerif(8.25, true));
  txtInputPassword->hide();

  cmdPassword = makeButton(client, QStringLiteral("cmdPassword"), QStringLiteral("&ok"), twipsRect(600, 690, 735, 255));
  // Enter in the box does not press it.
  cmdPassword->setAutoDefault(false);
  cmdPassword->setDefault(false);
  cmdPassword->hide();

  txtStoredPassword = makeTextBox(client, QStringLiteral("txtStoredPassword"), QRect());
  txtStoredPassword->hide();

  setTabOrder(txtInputPassword, cmdPassword);
  connect(cmdPassword, &QPushButton::clicked, this, handler(this, &frmPassword::cmdPassword_Click));
}

void frmPassword::Form_Load() {
  frmSelvane& main = Forms::get<frmSelvane>();
  main.setEnabled(false);
  // Held above the main window: a click on the disabled window must not
  // bury the only way in.
  winId();
  if (main.windowHandle()) windowHandle()->setTransientParent(main.windowHandle());
  main.installEventFilter(this);
  raise();
  // Read again: the store is what the password was set against.
  txtStoredPassword->setText(SettingsStore::GetSetting(QString::fromLatin1(settingKey(Setting::Password).readAs),
                                                       QString::fromLatin1(kPasswordWindowAbsent)));
  if (!IsNoPassword(txtStoredPassword->text())) {
    lblPassword->show();
    txtInputPassword->show();
    cmdPassword->show();
    txtInputPassword->setFocus();
  } else {
    // The password was removed from the store after start (another copy of
    // the program, say): there is nothing to ask for. Let the user in once
    // this window has finished loading and showing.
    QTimer::singleShot(0, this, &frmPassword::letThrough);
  }
}

bool frmPassword::eventFilter(QObject* watched, QEvent* event) {
  // A click on the disabled main window makes it the active window, and
  // the keys typed next would go nowhere: the keyboard comes back here, as
  // it would to a window that blocks the one clicked.
  if (event->type() == QEvent::WindowActivate && isVisible() && !isUnloaded())
    QTimer::singleShot(0, this, [this] {
      if (!isVisible() || isUnloaded()) return;
      raise();
      activateWindow();
    });
  return Form::eventFilter(watched, event);
}

bool frmPassword::Form_QueryUnload() {
  // Only the right password closes this window, never the user's close request.
  return !unloadByUser();
}

void frmPassword::cmdPassword_Click() {
  const std::optional<bool> matches = TryPasswordMatches(txtInputPassword->text(), txtStoredPassword->text());
  // Not checked (no memory for the hash): the message said so; the gate
  // stays as it was, for the next try.
  if (!matches) return;
  if (*matches) {
    lblPassword->setText(QStringLiteral("correct"));
    frmSelvane& main = Forms::get<frmSelvane>();
    main.Timer4->stop();
    main.setEnabled(true);
    unload();
  } else {
    lblPassword->setText(QStringLiteral("Sorry Try Again"));
  }
}

void frmPassword::letThrough() {
  // The program may have ended meanwhile; the main window must not be
  // loaded anew then.
  if (isUnloaded()) return;
  frmSelvane* main = WindowRegistry::instance().ifLoaded<frmSelvane>();
  if (main) main->setEnabled(true);
  unload();
}

}  // namespace selvane
