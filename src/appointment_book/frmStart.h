#pragma once
#include <QLabel>
#include <QPushButton>

#include "platform/form.h"

namespace selvane {

// The start window: the start picture, full screen, and "&OK", which
// leads into the main window. Nothing else shows it, and it has no other
// way out.
class frmStart : public Form {
  Q_OBJECT
 public:
  frmStart();
  bool Form_QueryUnload() override;

  QLabel* picture;
  QPushButton* cmdOk;

  void cmdOk_Click();
};

}  // namespace selvane
