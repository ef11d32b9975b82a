/*
 * Builds the program's look: a proxy over the Fusion style that sets small check and option
 * indicators close to their captions and draws group boxes with an etched line through the middle
 * of the caption, then installs that style with the program's font and a palette. ClassicStyle's
 * subControlRect serves both the group box's layout and its own painting, so the frame, the
 * contents and the caption always agree. Inside applyClassicLook the style is installed before the
 * palette is read, because the palette comes from that style.
 */
#include "platform/classic_look.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include "platform/controls.h"
#include "platform/fonts.h"

namespace selvane {

namespace {

// The toolkit's own style with the classic platform's proportions where the
// windows' places depend on them: small option and check indicators close to
// their captions, and frames whose line runs through the middle of their
// caption, so that what a window places inside a frame lies inside its line.
class ClassicStyle : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of the Fusion style it is given.
  ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  // makeOption and makeCheckBox size their controls from these values once this style is
  // installed: each indicator is 13 pixels square, with 4 pixels before its caption.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
      case PM_IndicatorWidth:
      case PM_IndicatorHeight: return 13;
      case PM_RadioButtonLabelSpacing:
      case PM_CheckBoxLabelSpacing: return 4;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    // Only group boxes are reshaped; every other complex control keeps Fusion's geometry.
    if (control != CC_GroupBox) return QProxyStyle::subControlRect(control, option, part, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const QRect whole = option->rect;
    const int textHeight = option->fontMetrics.height();
    const bool titled = box && !box->text.isEmpty();
    // Half the caption's height, so the frame's top line runs through the caption's middle: with a
    // 13-pixel font the line lies 6 pixels down. An untitled frame's line stays at the top.
    const int line = titled ? textHeight / 2 : 0;
    switch (part) {
      case SC_GroupBoxFrame: return whole.adjusted(0, line, 0, 0);
      // Contents begin below the whole caption when there is one, so children placed inside never
      // overlap it.
      case SC_GroupBoxContents: return whole.adjusted(2, titled ? textHeight : 2, -2, -2);
      case SC_GroupBoxLabel: {
        if (!titled) return QRect();
        // The caption's width plus 2 pixels each side, 6 pixels in from the left, and never wider
        // than the box less 8: with a 50-pixel caption in a 40-pixel box the label is 32 wide, not
        // 54.
        const int width = option->fontMetrics.horizontalAdvance(box->text) + 4;
        return QRect(whole.left() + 6, whole.top(), std::min(width, whole.width() - 8), textHeight);
      }
      // Any other part, a check indicator included, gets an empty rectangle.
      default: return QRect();
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (control != CC_GroupBox) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // The same frame rectangle the layout uses, so the line drawn is where the contents expect it.
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    // An etched line: shadow, then light one pixel down and right.
    painter->save();
    const QColor shadow = option->palette.color(QPalette::Dark);
    const QColor light = option->palette.color(QPalette::Light);
    painter->setPen(light);
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    painter->setPen(shadow);
    // Both rectangles are two pixels smaller than the frame; the shadow is drawn last, so it
    // covers the light where they cross.
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    if (box && !box->text.isEmpty()) {
      const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
      // Blanks the line behind the caption before the text goes over it.
      painter->fillRect(label, option->palette.brush(QPalette::Window));
      // Drawn through proxy() so any style layered on top still handles the text; mnemonic
      // ampersands show as underlines.
      proxy()->drawItemText(painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, option->palette,
                            option->state & State_Enabled, box->text, QPalette::WindowText);
    }
    painter->restore();
  }
};

}  // namespace

void applyClassicLook() {
  QApplication::setStyle(new ClassicStyle);
  QApplication::setFont(msSansSerif());
  QPalette palette = QApplication::style()->standardPalette();
  // Only the disabled text roles change; every other role and group keeps the style's standard
  // colours.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, colourValue(Colour::DisabledText));
  QApplication::setPalette(palette);
}

}  // namespace selvane
