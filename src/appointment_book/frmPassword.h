#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/form.h"

namespace selvane {

// The start-up password window: keeps the main window disabled until the
// password is typed, and cannot be closed any other way.
class frmPassword : public Form {
  Q_OBJECT
 public:
  frmPassword();

  void Form_Load() override;
  bool Form_QueryUnload() override;

  void cmdPassword_Click();

 protected:
  // Watches the main window while this window waits for the password.
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLabel* lblPassword;
  QLineEdit* txtInputPassword;
  QPushButton* cmdPassword;
  QLineEdit* txtStoredPassword;

 private:
  // The way out when the store holds no password any more.
  void letThrough();
};

}  // namespace selvane
