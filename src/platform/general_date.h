#pragma once
#include <QDateTime>
#include <QString>

namespace selvane {

// The platform's general date-and-time text: the locale's short date, a
// blank, the long time, always with a four-digit year and seconds so that
// the text reads back as the same point in time.
class GeneralDate {
 public:
  static QString format(const QDateTime& at);
  // Reads the program's own general date text (in the current locale), the
  // same in the C/English form, or ISO 8601; an invalid QDateTime for any
  // text that is no date.
  static QDateTime parse(const QString& text);
};

}  // namespace selvane
