#pragma once
#include <QStyledItemDelegate>

namespace selvane {

// Draws a cell's text whole: a text a little wider than its cell is drawn
// a little smaller, as the clock boxes do, instead of being cut short with
// an ellipsis. A text that would need a face smaller than the smallest
// readable one keeps its face and is cut as before.
class FittingCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace selvane
