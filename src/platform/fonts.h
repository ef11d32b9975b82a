#pragma once
#include <QFont>

namespace selvane {

// The windows are designed in MS Sans Serif, which this platform does not
// have: this is the closest sans font present, at the same point size and
// weight.
QFont msSansSerif(double pointSize = 8.25, bool bold = false, bool underline = false);

}  // namespace selvane
