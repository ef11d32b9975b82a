#include "directory/frmCustBase.h"
// placeholder: the window comes with its own work
namespace selvane {
frmCustBase::frmCustBase() : Form(QStringLiteral("frmCustBase")) {
  dbCustBase = new DataSource(QStringLiteral("dbCustBase"), QStringLiteral("CustBase"), this);
  dbGridCustBase = new BoundGrid(QStringLiteral("dbGridCustBase"), this);
}
void frmCustBase::Form_Load() {}
}  // namespace selvane
