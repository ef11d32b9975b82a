/*
 * Builds and sizes the windows' controls: it turns the platform's packed colour values into
 * colours, shrinks fonts so a text fits a width, and supplies factories that name, font and place
 * each control. Every fitting loop steps the point size down by a quarter point until the text
 * fits or 6 points is reached. At 6 points the text is left as it is and may be cut. fontToFit
 * also serves the grid's column headings. Option and check boxes are sized from their style's
 * indicator metrics, so the installed style decides their width.
 */
#include "platform/controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace selvane {

namespace {

// The smallest size text is set at to fit; below it a text is cut.
constexpr double kSmallestPointSize = 6.0;

int wrappedHeight(const QFont& font, const QString& text, int width) {
  // The rectangle is far taller than any caption, so only the width limits the text and the full
  // wrapped height comes back.
  return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
}

// An option or check box as large as its indicator and caption need, and
// no smaller than its design width: one height for every one of them, so
// that rows of options line up and no caption is cut at the bottom.
void fitIndicatorControl(QAbstractButton* control, const QRect& place, QStyle::PixelMetric indicator,
                         QStyle::PixelMetric spacing) {
  const QStyle* style = control->style();
  const QFontMetrics fm = control->fontMetrics();
  const int size = style->pixelMetric(indicator, nullptr, control);
  // Indicator, spacing, the caption's drawn width with its ampersands removed (they draw as
  // underlines, not letters), and 2 pixels: under the classic style a caption 40 pixels wide needs
  // 13 + 4 + 40 + 2 = 59.
  const int needed = size + style->pixelMetric(spacing, nullptr, control) +
                     fm.horizontalAdvance(QString(control->text()).remove(QLatin1Char('&'))) + 2;
  // The design width is kept unless the caption needs more. The design height is ignored: with a
  // 13-pixel font the control is 15 tall, whatever place asks.
  control->setGeometry(place.x(), place.y(), std::max(place.width(), needed), std::max(size, fm.height()) + 2);
}

}  // namespace

// Low byte red, then green, then blue: Colour::Red, 0x0000FF, gives (255, 0, 0). Bits above the
// third byte are dropped.
QColor colourValue(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

void setBackColour(QWidget* control, int value) {
  QPalette p = control->palette();
  p.setColor(QPalette::Window, colourValue(value));
  // Base as well as Window, so editable boxes take the colour too. Without auto-fill the Window
  // colour would not be painted.
  p.setColor(QPalette::Base, colourValue(value));
  control->setPalette(p);
  control->setAutoFillBackground(true);
}

void widenToFit(QWidget* control) {
  // It only ever widens; the height and a wider design width stay.
  if (control->sizeHint().width() > control->width()) control->resize(control->sizeHint().width(), control->height());
}

QFont fontToFit(const QFont& font, const QString& text, int width) {
  QFont fitted = font;
  // Stops at 6 points even if the text is still too wide. A font sized in pixels reports -1
  // points, so it is returned unchanged.
  while (QFontMetrics(fitted).horizontalAdvance(text) > width && fitted.pointSizeF() - 0.25 >= kSmallestPointSize)
    fitted.setPointSizeF(fitted.pointSizeF() - 0.25);
  return fitted;
}

void FittingLabel::setDesignFont(const QFont& font) {
  design_ = font;
  designSet_ = true;
  setFont(font);
}

void FittingLabel::setFittedText(const QString& text) {
  // With no design font set, the current font becomes it.
  if (!designSet_) setDesignFont(font());
  const int room = contentsRect().width() - 2 * margin() - indent() - 1;
  // Always fitted from the design font, not the last fitted one, so a shorter text goes back to
  // full size.
  setFont(fontToFit(design_, text, room));
  setText(text);
}

void shrinkToFit(QLineEdit* box) {
  const QFont design = box->font();
  // The box's frame and the text's inner margins, on both sides.
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  // design is the font at the call; each change refits from it at the box's width then, so a box
  // can grow back after a long text is replaced.
  auto refit = [box, design, frame] { box->setFont(fontToFit(design, box->text(), box->width() - 2 * frame - 4 - 1)); };
  QObject::connect(box, &QLineEdit::textChanged, box, refit);
  // The text already in the box is fitted at once.
  refit();
}

FittingLabel* makeFittingLabel(QWidget* parent, const QString& name, const QRect& place, const QFont& font) {
  auto* l = new FittingLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  l->setGeometry(place);
  l->setDesignFont(font);
  return l;
}

QFrame* makeLine(QWidget* parent, const QString& name, int colour, const QRect& place) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  // No frame, so only the back colour shows along the place.
  line->setFrameShape(QFrame::NoFrame);
  setBackColour(line, colour);
  line->setGeometry(place);
  return line;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place, const QFont& font) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  l->setFont(font);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setGeometry(place);
  widenToFit(l);
  // At least one line tall, so a place lower than the font does not cut the caption.
  if (l->height() < l->fontMetrics().height()) l->resize(l->width(), l->fontMetrics().height());
  return l;
}

QLabel* makeWrappedLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                         const QFont& font) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  l->setFont(font);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setWordWrap(true);
  l->setGeometry(place);
  QFont fitted = l->font();
  // Measured against the contents rectangle; at the 6-point floor the caption may still overflow.
  while (wrappedHeight(fitted, caption, l->contentsRect().width()) > l->contentsRect().height() &&
         fitted.pointSizeF() - 0.25 >= kSmallestPointSize)
    fitted.setPointSizeF(fitted.pointSizeF() - 0.25);
  l->setFont(fitted);
  return l;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                        const QFont& font) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFont(font);
  b->setGeometry(place);
  return b;
}

QRadioButton* makeOption(QWidget* parent, QButtonGroup* group, const QString& name, const QString& caption,
                         const QRect& place, const QFont& font) {
  auto* o = new QRadioButton(caption, parent);
  o->setObjectName(name);
  o->setFont(font);
  fitIndicatorControl(o, place, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing);
  // A null group leaves the option out of any QButtonGroup.
  if (group) group->addButton(o);
  return o;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                        const QFont& font) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  c->setFont(font);
  fitIndicatorControl(c, place, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
  return c;
}

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                     const QFont& font) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(name);
  f->setFont(font);
  f->setGeometry(place);
  return f;
}

// No font is set, so the box keeps the font it inherits from its parent.
QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QRect& place) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  t->setGeometry(place);
  return t;
}

QMenu* makeMenu(QMenuBar* bar, const QString& name, const QString& caption) {
  QMenu* m = bar->addMenu(caption);
  m->setObjectName(name);
  return m;
}

QAction* makeEntry(QMenu* menu, const QString& name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

// An action on the bar itself, triggered by clicking its title.
QAction* makeMenuTitle(QMenuBar* bar, const QString& name, const QString& caption) {
  QAction* a = bar->addAction(caption);
  a->setObjectName(name);
  return a;
}

}  // namespace selvane
