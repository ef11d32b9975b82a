#include "history/frmHistory.h"
// placeholder: the window comes with its own work
namespace selvane {
frmHistory::frmHistory() : Form(QStringLiteral("frmHistory")) {
  Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), this);
  DBGridHistory = new BoundGrid(QStringLiteral("DBGridHistory"), this);
}
void frmHistory::Form_Load() {}
}  // namespace selvane
namespace selvane { void frmHistory::tmrHistory_Timer() {} }
