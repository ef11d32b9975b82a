#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/title_bar.h"
#include "platform/window_registry.h"

namespace selvane {

namespace {

struct Choice {
  const char* text;
  QMessageBox::ButtonRole role;
  MsgAnswer answer;
};

std::vector<Choice> choicesFor(int buttons) {
  switch (buttons) {
    case MsgStyle::OKCancel:
      return {{"OK", QMessageBox::AcceptRole, MsgAnswer::OK}, {"Cancel", QMessageBox::RejectRole, MsgAnswer::Cancel}};
    case MsgStyle::RetryCancel:
      return {{"&Retry", QMessageBox::AcceptRole, MsgAnswer::Retry},
              {"Cancel", QMessageBox::RejectRole, MsgAnswer::Cancel}};
    case MsgStyle::YesNo:
      return {{"&Yes", QMessageBox::YesRole, MsgAnswer::Yes}, {"&No", QMessageBox::NoRole, MsgAnswer::No}};
    default: return {{"OK", QMessageBox::AcceptRole, MsgAnswer::OK}};
  }
}

QMessageBox::Icon iconFor(int icon) {
  switch (icon) {
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A message box at least as wide as its title bar needs. The window
// manager draws the title beside the window's icon and its buttons, in its
// own bold face; the box's own sizing allows too little for them, and a
// short text with a single button made "Selvane" show as "S…ne".
class TitledMessageBox : public QMessageBox {
 public:
  explicit TitledMessageBox(QWidget* owner) : QMessageBox(owner) {}

 protected:
  bool event(QEvent* e) override {
    const bool handled = QMessageBox::event(e);
    // The box sets its own fixed size whenever it is shown or laid out.
    if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) widenForTitle();
    return handled;
  }

 private:
  void widenForTitle() {
    const int needed = TitleBarWidth(windowTitle());
    if (width() < needed) setFixedSize(needed, height());
  }
};

// The window the box belongs to: the one that asked, which is the active
// one; when none of the program's windows is active (the user is in
// another program, a timer asked), the last one that was.
QWidget* ownerForBox() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  Form* last = WindowRegistry::instance().activeForm();
  if (last && last->isVisible() && !last->isUnloaded()) return last;
  return nullptr;
}

}  // namespace

MsgAnswer MsgBox(const QString& text, int style, const QString& title) {
  // The low digits pick the buttons, the tens the icon.
  const int buttons = style % 16;
  const int icon = style - buttons;

  // The box belongs to the window that asked, the active one: it stands
  // over it, and once it closes that window is active again with the focus
  // where it was, so that the next key reaches it.
  const QPointer<QWidget> owner = ownerForBox();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  // On the heap: the owner may be unloaded while the box waits, and takes
  // the box with it.
  const QPointer<QMessageBox> box = new TitledMessageBox(owner);
  box->setObjectName(QStringLiteral("MsgBox"));
  box->setWindowTitle(title);
  box->setTextFormat(Qt::PlainText);  // user text is shown as typed
  box->setText(text);
  box->setIcon(iconFor(icon));

  std::vector<std::pair<QPushButton*, MsgAnswer>> shown;
  for (const Choice& c : choicesFor(buttons))
    shown.emplace_back(box->addButton(QString::fromLatin1(c.text), c.role), c.answer);
  box->setDefaultButton(shown.front().first);
  // Escape and the close box give the last button's answer: OK, Cancel or No.
  box->setEscapeButton(shown.back().first);

  box->exec();
  MsgAnswer answer = shown.back().second;
  if (box) {
    for (const auto& [button, given] : shown)
      if (box->clickedButton() == button) answer = given;
    delete box.data();
  }
  if (owner && owner->isVisible() && !owner->property("selvaneUnloaded").toBool()) {
    owner->activateWindow();
    if (focus && focus->window() == owner) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  return answer;
}

}  // namespace selvane
