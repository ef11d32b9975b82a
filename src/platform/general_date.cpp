#include "platform/general_date.h"

#include <QLocale>
#include <QStringList>

namespace selvane {

namespace {

// Calls fn(run) for each run of one pattern letter outside quotes, and
// fn(quoted) for each quoted part.
template <class Fn>
void forEachRun(const QString& pattern, Fn fn) {
  const qsizetype n = pattern.size();
  for (qsizetype i = 0; i < n;) {
    qsizetype end = i + 1;
    if (pattern[i] == u'\'') {
      const qsizetype close = pattern.indexOf(u'\'', i + 1);
      end = close < 0 ? n : close + 1;
    } else {
      while (end < n && pattern[end] == pattern[i]) ++end;
    }
    fn(pattern.mid(i, end - i));
    i = end;
  }
}

// Rewrites a locale's date or time pattern so that its text reads back as
// the same point in time: a two-digit year becomes four digits and the time
// zone goes (the program's times are local).
QString fullPattern(const QString& pattern) {
  QString out;
  forEachRun(pattern, [&](const QString& run) {
    if (run == QStringLiteral("yy"))
      out += QStringLiteral("yyyy");
    else if (!run.startsWith(u't'))
      out += run;
  });
  out.replace(QStringLiteral("()"), QString());
  return out.simplified();
}

bool hasTwoDigitYear(const QString& pattern) {
  bool two = false;
  forEachRun(pattern, [&](const QString& run) { two = two || run == QStringLiteral("yy"); });
  return two;
}

QString generalPattern(const QLocale& locale) {
  return fullPattern(locale.dateFormat(QLocale::ShortFormat)) + u' ' + fullPattern(locale.timeFormat(QLocale::LongFormat));
}

// Texts a person types into the time box: the general form, and the same
// without seconds, without the time, or with the locale's two-digit year.
QDateTime parseIn(const QLocale& locale, const QString& text) {
  const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  QStringList dates{fullPattern(shortDate)};
  if (hasTwoDigitYear(shortDate)) dates << shortDate;
  const QStringList times{fullPattern(locale.timeFormat(QLocale::LongFormat)),
                          fullPattern(locale.timeFormat(QLocale::ShortFormat)), QString()};
  for (const QString& date : dates) {
    for (const QString& time : times) {
      const QString pattern = time.isEmpty() ? date : date + u' ' + time;
      QDateTime at = locale.toDateTime(text, pattern);
      if (!at.isValid()) continue;
      // Two-digit years read as 1930..2029, the platform's usual window.
      if (date != dates.first() && at.date().year() < 1930) at = at.addYears(100);
      return at;
    }
  }
  return {};
}

}  // namespace

QString GeneralDate::format(const QDateTime& at) {
  const QLocale locale;
  return locale.toString(at, generalPattern(locale));
}

QDateTime GeneralDate::parse(const QString& input) {
  const QString text = input.simplified();
  if (text.isEmpty()) return {};
  QDateTime at = parseIn(QLocale(), text);
  if (!at.isValid()) at = parseIn(QLocale(QLocale::English, QLocale::UnitedStates), text);
  if (!at.isValid()) at = QDateTime::fromString(text, Qt::ISODateWithMs);
  return at;
}

}  // namespace selvane
