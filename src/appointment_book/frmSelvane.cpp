#include "appointment_book/frmSelvane.h"
// placeholder: the window comes with its own work
namespace selvane {
frmSelvane::frmSelvane() : Form(QStringLiteral("frmSelvane")) {}
void frmSelvane::Form_Load() {}
void frmSelvane::Form_Activate() {}
bool frmSelvane::Form_QueryUnload() { return true; }
bool frmSelvane::cyclePending() const { return false; }
void frmSelvane::cmdExit_Click() {}
void frmSelvane::mnuExit_Click() {}
void frmSelvane::mnuPrint_Click() {}
void frmSelvane::mnuSearchServiceCalls_Click() {}
void frmSelvane::mnuAppointmentHistory_Click() {}
void frmSelvane::munuSearchCustDirectory_Click() {}
void frmSelvane::mnuCustBase_Click() {}
void frmSelvane::mnuCheckForOverDue_Click() {}
void frmSelvane::mnuViewHistory_Click() {}
void frmSelvane::mnuSettings_Click() {}
void frmSelvane::mnuSelvaneHelp_Click() {}
void frmSelvane::mnuReportProblems_Click() {}
void frmSelvane::mnuAbout_Click() {}
void frmSelvane::Timer4_Timer() {}
void frmSelvane::exitProgram() {}
}  // namespace selvane
