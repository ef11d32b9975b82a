#include "appointment_book/frmSelvane.h"
// placeholder: editing and deleting, browsing, the record count, refresh and the clock
namespace selvane {
void frmSelvane::cmdEdit_Click() {}
void frmSelvane::cmd1Delete_Click() {}
void frmSelvane::mnuDeleteCurrent_Click() {}
void frmSelvane::mnuDeleteAll_Click() {}
void frmSelvane::deleteCurrent() {}
void frmSelvane::DBGridCalls_RowColChange() {}
void frmSelvane::cmdFirst_Click() {}
void frmSelvane::cmdPrevious_Click() {}
void frmSelvane::cmdNext_Click() {}
void frmSelvane::cmdLast_Click() {}
void frmSelvane::Timer3_Timer() {}
void frmSelvane::mnuRefresh_Click() {}
void frmSelvane::Timer1_Timer() {}
}  // namespace selvane
