/*
 * Walks a window's widget tree and reports, as readable lines, what a user would see wrong with
 * it. The walk starts at the client area (a main window's central widget, otherwise the window
 * itself) and visits the visible direct children of each container. For each child it measures the
 * text against the room the control gives it, checks the child's geometry against the container's
 * inner area and against a group box's caption, and checks every pair of siblings for overlap.
 * Plain widgets, plain frames and group boxes are walked in turn; other controls only have their
 * direct child labels measured. drawnTopLine renders a group box to find where its frame line
 * really lands.
 */
#include "support/layout_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace selvane::test {

namespace {

// A caption as it is drawn: '&' marks the next letter, "&&" is one '&'.
QString shownText(const QString& caption) {
  // Walks the caption once, skipping each '&' that has a character after it and keeping that next
  // character as it is, so "&Open" gives "Open", "&&Save" gives "&Save", and a trailing lone '&'
  // is kept.
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// Falls back to "<unnamed>" so that a fault line still names the widget's class when it has no
// objectName.
QString describe(const QWidget* w) {
  return QStringLiteral("%1 (%2)").arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(),
                                       QString::fromLatin1(w->metaObject()->className()));
}

// Widgets that hold other controls at places of their own.
bool isContainer(const QWidget* w) {
  // The exact types are compared, not inheritance, so subclasses of QWidget or QFrame (QLabel, for
  // one) are measured as controls rather than walked; group boxes count at any depth of
  // subclassing.
  const QMetaObject* type = w->metaObject();
  return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject ||
         qobject_cast<const QGroupBox*>(w) != nullptr;
}

// Asks the widget's own style where the frame or the title lies, filling in the title so that the
// label's rectangle is sized to the real text.
QRect groupPart(const QGroupBox* box, QStyle::SubControl part) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, part, box);
}

void checkText(const QWidget* w, QStringList& faults) {
  const QFontMetrics fm(w->font());
  // Reports when either dimension falls short; passing 0 for both widths turns the check into a
  // height-only test.
  auto tooSmall = [&](const QString& text, int needW, int haveW, int needH, int haveH) {
    if (needW > haveW || needH > haveH)
      faults << QStringLiteral("%1: \"%2\" needs %3 x %4 pixels, has %5 x %6")
                    .arg(describe(w), text)
                    .arg(needW)
                    .arg(needH)
                    .arg(haveW)
                    .arg(haveH);
  };
  const QStyle* style = w->style();
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    // Empty labels and labels showing a pixmap have no text to cut, so they are skipped.
    if (label->text().isEmpty() || !label->pixmap().isNull()) return;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QString text = label->textFormat() == Qt::PlainText ? label->text() : shownText(label->text());
    if (label->wordWrap()) {
      // The 100000-pixel height leaves the height unbounded, so the rectangle gives the full
      // height the wrapped text needs at the room's width; a wrapped label can only be cut at the
      // bottom, so only the height is compared.
      const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
      tooSmall(text, 0, 0, needed.height(), room.height());
    } else {
      tooSmall(text, fm.horizontalAdvance(text), room.width(), fm.height(), room.height());
    }
  } else if (auto* option = qobject_cast<const QRadioButton*>(w)) {
    const QString text = shownText(option->text());
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
    // Needs the indicator, its spacing, the text and one more pixel; for example a 13-pixel
    // indicator, 4 pixels of spacing and 50 pixels of text need a width of 68.
    tooSmall(text, indicator + fm.horizontalAdvance(text) + 1, w->width(), fm.height(), w->height());
  } else if (auto* check = qobject_cast<const QCheckBox*>(w)) {
    const QString text = shownText(check->text());
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    tooSmall(text, indicator + fm.horizontalAdvance(text) + 1, w->width(), fm.height(), w->height());
  } else if (auto* button = qobject_cast<const QPushButton*>(w)) {
    if (button->text().isEmpty()) return;
    const QString text = shownText(button->text());
    // The raised edge and a little air on each side.
    tooSmall(text, fm.horizontalAdvance(text) + 6, w->width(), fm.height(), w->height());
  } else if (auto* box = qobject_cast<const QGroupBox*>(w)) {
    if (box->title().isEmpty()) return;
    const QRect label = groupPart(box, QStyle::SC_GroupBoxLabel);
    const QString text = shownText(box->title());
    tooSmall(text, fm.horizontalAdvance(text), label.width(), fm.height(), label.height());
  } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
    // Password and no-echo fields show no readable text, and empty fields show nothing, so neither
    // is measured.
    if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) return;
    // The frame and the box's inner margins, two pixels a side.
    tooSmall(edit->text(), fm.horizontalAdvance(edit->text()) + 6, w->width(), fm.height(), w->height());
  }
}

// The shared area has to be at least 2 by 2 pixels; a strip only one pixel wide or tall counts as
// a seam, not an overlap.
bool significantOverlap(const QRect& a, const QRect& b) {
  const QRect both = a & b;
  return both.width() > 1 && both.height() > 1;
}

// Compares objectNames in both orders, so a pair listed once allows the overlap whichever sibling
// comes first.
bool allowed(const QList<QPair<QString, QString>>& placedOver, const QWidget* a, const QWidget* b) {
  for (const auto& [one, other] : placedOver)
    if ((a->objectName() == one && b->objectName() == other) || (a->objectName() == other && b->objectName() == one))
      return true;
  return false;
}

void checkContainer(const QWidget* container, const QList<QPair<QString, QString>>& placedOver, QStringList& faults) {
  QList<const QWidget*> controls;
  for (QObject* child : container->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Windows and children hidden relative to this container are left out, so only controls a user
    // could see are measured.
    if (w && !w->isWindow() && w->isVisibleTo(container)) controls << w;
  }

  QRect room = container->rect();
  QRect caption;
  if (auto* box = qobject_cast<const QGroupBox*>(container)) {
    // Inside the frame's line, which is drawn one pixel wide.
    room = groupPart(box, QStyle::SC_GroupBoxFrame).adjusted(1, 1, -1, -1);
    // Moves the top below the frame line as it was really drawn; when no line was found (-1), the
    // top becomes at least row 1.
    room.setTop(std::max(room.top(), std::max(0, drawnTopLine(box)) + 1));
    caption = groupPart(box, QStyle::SC_GroupBoxLabel);
  }

  // Each pair of siblings is compared once, because j starts just after i.
  for (int i = 0; i < controls.size(); ++i) {
    const QWidget* w = controls[i];
    checkText(w, faults);
    // A one-pixel seam with the container's edge is rounding, not a fault.
    if (!room.adjusted(-1, -1, 1, 1).contains(w->geometry()))
      faults
          << QStringLiteral("%1 reaches outside %2: %3 not within %4")
                 .arg(describe(w), describe(container))
                 .arg(QStringLiteral("(%1,%2 %3x%4)").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()))
                 .arg(QStringLiteral("(%1,%2 %3x%4)").arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height()));
    // A default QRect is invalid, so containers that are not group boxes skip the caption test.
    if (caption.isValid() && significantOverlap(caption, w->geometry()))
      faults << QStringLiteral("%1 lies across the caption of %2").arg(describe(w), describe(container));
    for (int j = i + 1; j < controls.size(); ++j) {
      const QWidget* other = controls[j];
      if (significantOverlap(w->geometry(), other->geometry()) && !allowed(placedOver, w, other))
        faults << QStringLiteral("%1 overlaps %2").arg(describe(w), describe(other));
    }
    // The recursion passes the same list of allowed overlaps and the same fault list down, so
    // nested containers report into the one result.
    if (isContainer(w)) checkContainer(w, placedOver, faults);
    // A compound control's caption bar and labels are its own texts.
    else if (!qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QComboBox*>(w))
      for (QLabel* label : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->isVisibleTo(w)) checkText(label, faults);
  }
}

}  // namespace

QStringList layoutFaults(QWidget* window, const QList<QPair<QString, QString>>& placedOver) {
  QStringList faults;
  QWidget* client = window;
  // A main window with a central widget is checked from that widget, which leaves the menu bar and
  // status bar out of the walk.
  if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) client = main->centralWidget();
  checkContainer(client, placedOver, faults);
  return faults;
}

int drawnTopLine(const QGroupBox* box) {
  // grab() is not const, hence the cast; it paints the box into an image as it would appear on
  // screen.
  const QImage drawn = const_cast<QGroupBox*>(box)->grab().toImage();
  // Looks down a column 4 pixels in from the right edge, taking row 0 as the background; a box
  // narrower than 4 pixels has no such column and gives -1.
  const int x = drawn.width() - 4;
  if (x < 0) return -1;
  const QRgb back = drawn.pixel(x, 0);
  for (int y = 0; y < drawn.height(); ++y)
    if (drawn.pixel(x, y) != back) return y;
  return -1;
}

}  // namespace selvane::test
