#include "appointment_book/frmPrint.h"
// placeholder: the window comes with its own work
namespace selvane {
frmPrint::frmPrint() : Form(QStringLiteral("frmPrint")) {
  Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("calls"), this);
  DBGridPrint = new BoundGrid(QStringLiteral("DBGridPrint"), this);
}
void frmPrint::Form_Load() {}
}  // namespace selvane
