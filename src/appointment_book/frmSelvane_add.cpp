#include "appointment_book/frmSelvane.h"
// placeholder: the add cycle
namespace selvane {
void frmSelvane::cmdNew_Click() {}
void frmSelvane::txtSTime_GotFocus() {}
}  // namespace selvane
