#include "appointment_book/frmStart.h"

#include "appointment_book/frmSelvane.h"
#include "platform/window_registry.h"
// placeholder: the window comes with its own work
namespace selvane {
frmStart::frmStart() : Form(QStringLiteral("frmStart")) {
  picture = new QLabel(this);
  cmdOk = new QPushButton(QStringLiteral("&OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  connect(cmdOk, &QPushButton::clicked, this, &frmStart::cmdOk_Click);
}
void frmStart::cmdOk_Click() {
  unload();
  Forms::show<frmSelvane>();
}
}  // namespace selvane
