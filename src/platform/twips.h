#pragma once
#include <QRect>

namespace selvane {

// Places and sizes of the windows are given in twips: 1440 to the inch,
// 15 to a pixel at 96 dpi; scaled to the screen's logical dpi.
int twips(int value);
QRect twipsRect(int left, int top, int width, int height);

}  // namespace selvane
