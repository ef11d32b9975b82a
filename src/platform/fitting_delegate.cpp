#include "platform/fitting_delegate.h"

#include <QApplication>
#include <QStyle>

#include "platform/controls.h"

namespace selvane {

void FittingCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* view = cell.widget;
  const QStyle* style = view ? view->style() : QApplication::style();
  // The room the style leaves the text: the text's part of the cell, less
  // the margin it keeps at either side.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view).width() - 2 * margin;
  // One pixel is kept in hand: the width is measured in whole pixels, the
  // cut is made on the exact one.
  const QFont fitted = fontToFit(cell.font, cell.text, room - 1);
  // A text far too long for any readable size keeps its face and is cut,
  // as before.
  if (QFontMetrics(fitted).horizontalAdvance(cell.text) <= room - 1) {
    cell.font = fitted;
    cell.fontMetrics = QFontMetrics(fitted);
  }
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
}

}  // namespace selvane
