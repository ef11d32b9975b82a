#include "platform/controls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

namespace selvane {

QColor colourValue(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

void setBackColour(QWidget* control, int value) {
  QPalette p = control->palette();
  p.setColor(QPalette::Window, colourValue(value));
  p.setColor(QPalette::Base, colourValue(value));
  control->setPalette(p);
  control->setAutoFillBackground(true);
}

void widenToFit(QWidget* control) {
  if (control->sizeHint().width() > control->width())
    control->resize(control->sizeHint().width(), control->height());
}

QFrame* makeLine(QWidget* parent, const QString& name, int colour, const QRect& place) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::NoFrame);
  setBackColour(line, colour);
  line->setGeometry(place);
  return line;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  return b;
}

QRadioButton* makeOption(QWidget* parent, QButtonGroup* group, const QString& name, const QString& caption,
                         const QRect& place) {
  auto* o = new QRadioButton(caption, parent);
  o->setObjectName(name);
  o->setGeometry(place);
  widenToFit(o);
  group->addButton(o);
  return o;
}

}  // namespace selvane
