#pragma once
#include <QObject>

namespace selvane {

// Settles an Alt+letter that several controls of one window hold, which
// the toolkit would answer by only moving the focus between them: a menu
// title holding the letter owns it and opens its menu (a title without a
// menu acts at once), as desktop users expect of the menu bar; otherwise
// the one enabled, visible button holding it is pressed. Letters that
// several buttons hold, and no menu title, still move the focus between
// them. Installed once on the application.
class MnemonicArbiter : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace selvane
