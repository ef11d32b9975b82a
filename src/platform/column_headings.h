#pragma once
#include <QHeaderView>

namespace selvane {

// The column headings of a grid. A heading wider than its column is drawn
// in the same face, slightly smaller, so that it shows whole instead of
// cut; one that fits is drawn as it is.
class ColumnHeadings : public QHeaderView {
 public:
  explicit ColumnHeadings(QWidget* parent = nullptr);

  // The font a column's heading is drawn in.
  QFont headingFont(int logicalIndex) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace selvane
