#pragma once
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace selvane {

// The colour values the windows use, as the platform writes them: low byte
// red, then green, then blue.
namespace Colour {
constexpr int Black = 0x000000;
constexpr int White = 0xFFFFFF;
constexpr int Red = 0x0000FF;
constexpr int Green = 0x00FF00;
constexpr int Blue = 0xFF0000;
constexpr int Yellow = 0x00FFFF;
constexpr int Magenta = 0xFF00FF;
constexpr int LightGrey = 0xC0C0C0;
constexpr int PaleCyan = 0xFFFF80;    // the clock's boxes
constexpr int PaleYellow = 0x80FFFF;  // the record count's text
// Disabled captions and fields: dark enough to read on the light grey
// (LightGrey) and white backs, light enough to tell from enabled black.
constexpr int DisabledText = 0x404040;
}  // namespace Colour

// A colour value as a colour.
QColor colourValue(int value);
// Fills a control's back with a colour value.
void setBackColour(QWidget* control, int value);

// The font standing in for MS Sans Serif may run wider than the original:
// a control whose caption does not fit grows to the right rather than lose
// its last letters.
void widenToFit(QWidget* control);

// The font, no larger than `font`, at which `text` fits `width` pixels:
// the same face, set smaller where a longer text (a locale's longer names)
// would be cut.
QFont fontToFit(const QFont& font, const QString& text, int width);

// A box of one line of text, such as the clock's, that sets its text
// smaller, in the same face, where it is wider than the box (a locale's
// longer names), rather than cut it.
class FittingLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  // Shows the text in the box's design font, or smaller where it must.
  void setFittedText(const QString& text);
  // The font the box was designed in; set before any text is shown.
  void setDesignFont(const QFont& font);

 private:
  QFont design_;
  bool designSet_ = false;
};

// A text box whose text is set smaller, never cut, where it is wider than
// the box, from its present font on.
void shrinkToFit(QLineEdit* box);

// A line of a colour value along a place: the coloured rule at a window's
// top edge.
QFrame* makeLine(QWidget* parent, const QString& name, int colour, const QRect& place);

// The builders of every window's controls: each is named, captioned and
// placed (in pixels, from twipsRect) by its window, in the font given (by
// default its container's); a caption that would be cut widens its control.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                  const QFont& font = QFont());
// A FittingLabel in its design font, placed and named.
FittingLabel* makeFittingLabel(QWidget* parent, const QString& name, const QRect& place, const QFont& font);
// A label whose caption wraps at its width; where the caption would take
// more lines than its height holds, its text is set smaller until it fits.
QLabel* makeWrappedLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                         const QFont& font = QFont());
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                        const QFont& font = QFont());
// An option button of a group, as tall as its caption and indicator need.
QRadioButton* makeOption(QWidget* parent, QButtonGroup* group, const QString& name, const QString& caption,
                         const QRect& place, const QFont& font = QFont());
QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                        const QFont& font = QFont());
// A frame: its caption on its line, what it holds inside the line.
QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                     const QFont& font = QFont());
QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QRect& place);

// A menu of the menu bar, an entry of a menu, and a menu-bar title that acts
// by itself, without entries.
QMenu* makeMenu(QMenuBar* bar, const QString& name, const QString& caption);
QAction* makeEntry(QMenu* menu, const QString& name, const QString& caption);
QAction* makeMenuTitle(QMenuBar* bar, const QString& name, const QString& caption);

}  // namespace selvane
