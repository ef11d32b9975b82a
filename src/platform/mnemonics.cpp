/*
 * Settles ambiguous Alt+letter shortcuts from an application-wide event filter: only a Shortcut
 * event the toolkit marks ambiguous, for one key pressed with Alt alone, is taken up. The
 * receiving control's window is searched first for a visible, enabled menu bar title holding the
 * letter, then for a single visible, enabled button of that window holding it. Whichever is found
 * acts and the event is consumed; otherwise the event passes on and the toolkit moves the focus as
 * usual.
 */
#include "platform/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcutEvent>

namespace selvane {

namespace {

// The letter that '&' marks in a caption, as a key.
int mnemonicKey(const QString& caption) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  // Only the first key of the mnemonic counts; a caption without '&' gives 0.
  return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}

QMenuBar* menuBarOf(QWidget* window) {
  if (auto* main = qobject_cast<QMainWindow*>(window)) return qobject_cast<QMenuBar*>(main->menuWidget());
  return window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

bool openMenuTitle(QWidget* window, int key) {
  QMenuBar* bar = menuBarOf(window);
  if (!bar || !bar->isVisible()) return false;
  for (QAction* title : bar->actions()) {
    if (!title->isVisible() || !title->isEnabled() || mnemonicKey(title->text()) != key) continue;
    if (title->menu()) bar->setActiveAction(title);
    else title->trigger();
    return true;
  }
  return false;
}

bool pressOnlyButton(QWidget* window, int key) {
  QAbstractButton* holder = nullptr;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    // Buttons inside other windows parented to this one are skipped, so a dialog's buttons never
    // share this window's letters.
    if (!button->isVisible() || !button->isEnabled() || button->window() != window ||
        mnemonicKey(button->text()) != key)
      continue;
    if (holder) return false;  // several buttons: the focus moves between them
    holder = button;
  }
  if (!holder) return false;
  holder->setFocus(Qt::ShortcutFocusReason);
  holder->click();
  return true;
}

}  // namespace

bool MnemonicArbiter::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::Shortcut) return false;
  auto* shortcut = static_cast<QShortcutEvent*>(event);
  if (!shortcut->isAmbiguous() || shortcut->key().count() != 1) return false;
  const QKeyCombination pressed = shortcut->key()[0];
  if (pressed.keyboardModifiers() != Qt::AltModifier) return false;
  auto* control = qobject_cast<QWidget*>(receiver);
  if (!control) return false;
  QWidget* window = control->window();
  const int key = pressed.key();
  return openMenuTitle(window, key) || pressOnlyButton(window, key);
}

}  // namespace selvane
