/*
 * Advances a counter held as decimal text by one, without converting it to a machine integer. next
 * trims the text, turns away anything but ASCII digits, drops leading zeros, then adds one digit
 * by digit from the right.
 */
#include "appointment_book/invoice_counter.h"

namespace selvane {

namespace {

bool isDecimal(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Adds one to a string of ASCII digits, carrying as far as needed.
QString plusOne(QString digits) {
  int i = digits.size() - 1;
  while (i >= 0 && digits[i] == u'9') digits[i--] = u'0';
  if (i < 0) digits.prepend(u'1');
  else digits[i] = QChar(digits[i].unicode() + 1);
  return digits;
}

QString withoutLeadingZeros(const QString& digits) {
  qsizetype first = 0;
  while (first < digits.size() - 1 && digits[first] == u'0') ++first;
  return digits.mid(first);
}

}  // namespace

QString InvoiceCounter::next(const QString& current) {
  // An empty counter is read as "1" and becomes "2", but blanks alone trim to an empty text, fail
  // the digit test and give "1".
  const QString number = current.isEmpty() ? QStringLiteral("1") : current.trimmed();
  if (!isDecimal(number)) return QStringLiteral("1");
  return plusOne(withoutLeadingZeros(number));
}

}  // namespace selvane
