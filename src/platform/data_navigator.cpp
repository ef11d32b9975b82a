/*
 * Builds a DataSource's navigation bar: four arrow buttons around a sunken caption. Each button
 * moves the source's recordset to its first, previous, next or last row. The bar keeps no row
 * state of its own; every click reads the recordset afresh, so it stays right whatever else moved
 * the view. The icons are painted into pixmaps, not taken from a theme.
 */
#include "platform/data_navigator.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>

#include "platform/data_source.h"
#include "platform/handler.h"

namespace selvane {

namespace {

enum class Arrow { First, Previous, Next, Last };

// Arrow heads, with a bar for first and last, drawn here so that the bar
// looks the same on every machine.
QIcon arrowIcon(Arrow arrow) {
  // A 12-pixel transparent square; the heads point left to x 3 or right to x 9, filled black.
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const bool left = arrow == Arrow::First || arrow == Arrow::Previous;
  const QPolygonF head = left ? QPolygonF({QPointF(9, 1), QPointF(3, 6), QPointF(9, 11)})
                              : QPolygonF({QPointF(3, 1), QPointF(9, 6), QPointF(3, 11)});
  p.drawPolygon(head);
  // The bar stands outside the head: x 1 to 3 for First, 9 to 11 for Last.
  if (arrow == Arrow::First) p.drawRect(QRectF(1, 1, 2, 10));
  if (arrow == Arrow::Last) p.drawRect(QRectF(9, 1, 2, 10));
  return QIcon(pm);
}

QToolButton* navButton(const QString& name, Arrow arrow, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setToolTip(name);
  b->setIcon(arrowIcon(arrow));
  b->setAutoRaise(false);
  // Clicking a button leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

DataNavigator::DataNavigator(DataSource* source, const QString& caption, QWidget* parent)
    : QWidget(parent), source_(source), caption_(new QLabel(caption, this)) {
  setObjectName(source->objectName() + QStringLiteral("Navigator"));
  caption_->setObjectName(QStringLiteral("Caption"));
  caption_->setAlignment(Qt::AlignCenter);
  caption_->setFrameShape(QFrame::Panel);
  caption_->setFrameShadow(QFrame::Sunken);
  caption_->setAutoFillBackground(true);
  // The caption's back takes the Base colour, like a text box.
  caption_->setBackgroundRole(QPalette::Base);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QToolButton* toFirst = navButton(QStringLiteral("First"), Arrow::First, this);
  QToolButton* toPrevious = navButton(QStringLiteral("Previous"), Arrow::Previous, this);
  QToolButton* toNext = navButton(QStringLiteral("Next"), Arrow::Next, this);
  QToolButton* toLast = navButton(QStringLiteral("Last"), Arrow::Last, this);
  layout->addWidget(toFirst);
  layout->addWidget(toPrevious);
  // Only the caption stretches, so the buttons keep their size at either end.
  layout->addWidget(caption_, 1);
  layout->addWidget(toNext);
  layout->addWidget(toLast);

  connect(toFirst, &QToolButton::clicked, this, handler(this, &DataNavigator::first));
  connect(toPrevious, &QToolButton::clicked, this, handler(this, &DataNavigator::previous));
  connect(toNext, &QToolButton::clicked, this, handler(this, &DataNavigator::next));
  connect(toLast, &QToolButton::clicked, this, handler(this, &DataNavigator::last));
}

QString DataNavigator::caption() const { return caption_->text(); }
void DataNavigator::setCaption(const QString& text) { caption_->setText(text); }

// The bar never leaves the view parked before its first or after its last
// row: a step past either end stays on that end row, and an empty view
// does not move at all.
void DataNavigator::first() {
  Recordset& rs = source_->recordset();
  // An empty view does not move.
  if (rs.RecordCount() > 0) rs.MoveFirst();
}

void DataNavigator::previous() {
  Recordset& rs = source_->recordset();
  if (rs.RecordCount() <= 0) return;
  // From the first row MovePrevious lands on BOF, and MoveFirst then brings the view back to row
  // 0. From row 3 it simply lands on row 2.
  if (!rs.BOF()) rs.MovePrevious();
  if (rs.BOF()) rs.MoveFirst();
}

void DataNavigator::next() {
  Recordset& rs = source_->recordset();
  if (rs.RecordCount() <= 0) return;
  // From the last row MoveNext lands on EOF, and MoveLast puts it back on that row.
  if (!rs.atEOF()) rs.MoveNext();
  if (rs.atEOF()) rs.MoveLast();
}

void DataNavigator::last() {
  Recordset& rs = source_->recordset();
  // An empty view does not move.
  if (rs.RecordCount() > 0) rs.MoveLast();
}

}  // namespace selvane
