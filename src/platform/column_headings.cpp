#include "platform/column_headings.h"

#include <QPainter>
#include <QStyle>

#include "platform/controls.h"

namespace selvane {

ColumnHeadings::ColumnHeadings(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // The style would cut a long heading short with an ellipsis; it is set
  // smaller instead, and drawn as it is.
  setTextElideMode(Qt::ElideNone);
}

QFont ColumnHeadings::headingFont(int logicalIndex) const {
  const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  // The label's room: the section less the style's margin on both sides.
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  return fontToFit(font(), text, sectionSize(logicalIndex) - 2 * margin - 1);
}

void ColumnHeadings::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  painter->setFont(headingFont(logicalIndex));
  QHeaderView::paintSection(painter, rect, logicalIndex);
  painter->restore();
}

}  // namespace selvane
