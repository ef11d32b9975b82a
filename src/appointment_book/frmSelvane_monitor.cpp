#include "appointment_book/frmSelvane.h"
// placeholder: the late monitor
namespace selvane {
void frmSelvane::Timer2_Timer() {}
void frmSelvane::cmdMoniter_Click() {}
}  // namespace selvane
