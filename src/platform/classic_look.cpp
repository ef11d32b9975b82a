#include "platform/classic_look.h"

#include <QApplication>
#include <QPalette>

#include "platform/fonts.h"

namespace selvane {

namespace {
// Dark enough to read on the light grey (&HC0C0C0) and white backs of the
// windows, light enough to tell from enabled black text.
const QColor kDisabledText(0x50, 0x50, 0x50);
}  // namespace

void applyClassicLook() {
  QApplication::setFont(msSansSerif());
  QPalette palette = QApplication::palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, kDisabledText);
  QApplication::setPalette(palette);
}

}  // namespace selvane
