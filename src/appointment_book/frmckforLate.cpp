#include "appointment_book/frmckforLate.h"
// placeholder: the window comes with its own work
namespace selvane {
frmckforLate::frmckforLate() : Form(QStringLiteral("frmckforLate")) {
  dbLate = new DataSource(QStringLiteral("dbLate"), QStringLiteral("Overdue"), this);
  DBGrid1 = new BoundGrid(QStringLiteral("DBGrid1"), this);
}
void frmckforLate::Form_Load() {}
}  // namespace selvane
namespace selvane { void frmckforLate::cdmCheck_Click() {} void frmckforLate::cmdExit_Click() {} }
