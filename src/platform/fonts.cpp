#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace selvane {

namespace {

// Sans fonts with MS Sans Serif's proportions first (Liberation Sans is
// the one the install script brings), then common ones; DejaVu Sans, much
// wider, only when nothing else is there.
const QStringList kPreferred = {
    QStringLiteral("Microsoft Sans Serif"),
    QStringLiteral("Liberation Sans"),
    QStringLiteral("Arimo"),
    QStringLiteral("Arial"),
    QStringLiteral("Helvetica"),
    QStringLiteral("Nimbus Sans"),
    QStringLiteral("FreeSans"),
    QStringLiteral("Noto Sans"),
    QStringLiteral("DejaVu Sans"),
};

QString closestFamily() {
  // The font database names a family once per foundry ("Nimbus Sans [urw]");
  // the family alone is what a font asks for.
  QStringList present;
  for (const QString& listed : QFontDatabase::families()) present << listed.section(QStringLiteral(" ["), 0, 0);
  for (const QString& family : kPreferred)
    if (present.contains(family, Qt::CaseInsensitive)) return family;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QFont msSansSerif(double pointSize, bool bold, bool underline) {
  static const QString family = closestFamily();
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

}  // namespace selvane
