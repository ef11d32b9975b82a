#include "appointment_book/frmSearch1.h"

#include "platform/twips.h"

namespace selvane {

frmSearch1::frmSearch1() : Form(QStringLiteral("frmSearch1")) {
  setWindowTitle(QStringLiteral("SEARCH ENGINE"));
  // Place of the frame on the screen; size of the window.
  move(twips(1485), twips(4440));
  resize(twips(5880), twips(1860));
}

}  // namespace selvane
