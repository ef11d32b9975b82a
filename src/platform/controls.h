#pragma once
#include <QColor>
#include <QRect>
#include <QString>

class QButtonGroup;
class QFrame;
class QPushButton;
class QRadioButton;
class QWidget;

namespace selvane {

// Colour values are the platform's: low byte red, then green, then blue
// (white 0xFFFFFF, red 0xFF).
QColor colourValue(int value);
// Fills a control's back with a colour value.
void setBackColour(QWidget* control, int value);

// The font standing in for MS Sans Serif may run wider than the original:
// a control whose caption does not fit grows to the right rather than lose
// its last letters.
void widenToFit(QWidget* control);

// A line of a colour value along a place: the coloured rule at a window's
// top edge.
QFrame* makeLine(QWidget* parent, const QString& name, int colour, const QRect& place);

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
// An option button of a group, widened to fit its caption.
QRadioButton* makeOption(QWidget* parent, QButtonGroup* group, const QString& name, const QString& caption,
                         const QRect& place);

}  // namespace selvane
