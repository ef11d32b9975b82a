#include "settings_help/frmHelp.h"

#include "platform/twips.h"

namespace selvane {

frmHelp::frmHelp() : Form(QStringLiteral("frmHelp")) {
  setWindowTitle(QStringLiteral("Selvane Help"));
  // Place of the frame on the screen; size of the window.
  move(twips(1515), twips(1725));
  resize(twips(6690), twips(4140));
}

}  // namespace selvane
