#pragma once
#include <QPair>
#include <QStringList>

class QGroupBox;
class QWidget;

namespace selvane::test {

// What a user sees wrong in a window's layout, one line for each fault:
// - a caption or text wider (or taller) than its control, so that it is cut;
// - two sibling controls that overlap (a one-pixel seam, twips rounded to
//   pixels, does not count), unless named in `placedOver` as the window's
//   design places them (objectNames, either order);
// - a control that reaches outside its container, or that a frame holds
//   above its line or across its caption.
// Only visible controls count; a grid's, list's or combo's own parts are
// theirs to arrange.
QStringList layoutFaults(QWidget* window, const QList<QPair<QString, QString>>& placedOver = {});

// The row at which a frame draws its top line, as drawn: the first that
// differs from the back near its right end, away from its caption and its
// controls; -1 when none does.
int drawnTopLine(const QGroupBox* box);

}  // namespace selvane::test
