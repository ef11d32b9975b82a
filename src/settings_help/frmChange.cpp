#include "settings_help/frmChange.h"

#include "platform/twips.h"

namespace selvane {

frmChange::frmChange() : Form(QStringLiteral("frmChange")) {
  setWindowTitle(QStringLiteral("Selvane Settings"));
  // Place of the frame on the screen; size of the window.
  move(twips(2040), twips(1500));
  resize(twips(6480), twips(4275));
}

}  // namespace selvane
