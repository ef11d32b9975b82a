/*
 * Converts twips to pixels at the primary screen's logical dpi, falling back to 96 dpi when the
 * application has no GUI or no screen.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace selvane {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultDpi = 96.0;

double logicalDpi() {
  const QScreen* screen =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  return screen ? screen->logicalDotsPerInch() : kDefaultDpi;
}
}  // namespace

// At 96 dpi, 1500 twips give 1500 * 96 / 1440 = 100 pixels; halves round away from zero.
int twips(int value) { return static_cast<int>(std::lround(value * logicalDpi() / kTwipsPerInch)); }

QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace selvane
