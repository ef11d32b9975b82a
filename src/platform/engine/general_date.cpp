#include "platform/engine/general_date.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace selvane {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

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
// the same point in time: the time zone goes (the program's times are
// local) and, unless asked to keep it, a two-digit year becomes four digits.
QString fullPattern(const QString& pattern, bool widenYear = true) {
  QString out;
  forEachRun(pattern, [&](const QString& run) {
    if (widenYear && run == QStringLiteral("yy")) out += QStringLiteral("yyyy");
    else if (!run.startsWith(u't')) out += run;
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
  return fullPattern(locale.dateFormat(QLocale::ShortFormat)) + u' ' +
         fullPattern(locale.timeFormat(QLocale::LongFormat));
}

bool isAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct DateParts {
  QDate date;
  QTime time;
  bool valid() const { return date.isValid() && time.isValid(); }
  qint64 wallClockMs() const { return date.toJulianDay() * kMsPerDay + time.msecsSinceStartOfDay(); }
};

DateParts partsOf(const QDateTime& at) {
  const QDateTime local = at.timeSpec() == Qt::LocalTime ? at : at.toLocalTime();
  return {local.date(), local.time()};
}

// The Julian day of a Gregorian date, as QDate counts it; nullopt for a
// date QDate holds invalid. Years before 1 go through QDate itself.
std::optional<qint64> julianDay(int year, int month, int day) {
  if (year < 1) {
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<qint64>(date.toJulianDay()) : std::nullopt;
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
  const qint64 a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Two-digit years read as 1930..2029, the platform's usual window.
int widenYear(int twoDigits) { return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits; }

// One form a date text may take in one locale. Forms made only of numbers,
// month and day names, am/pm and separators are read here directly, which
// is many times faster than the locale's general reader; any other form
// falls back to it.
class DateTextForm {
 public:
  DateTextForm(const QLocale& locale, const QString& pattern, bool twoDigitYear)
      : locale_(locale), pattern_(pattern), twoDigitYear_(twoDigitYear) {
    compile();
  }

  DateParts read(const QString& text) const {
    if (!direct_) {
      QDateTime at = locale_.toDateTime(text, pattern_);
      if (!at.isValid()) return {};
      if (twoDigitYear_ && at.date().year() < 1930) at = at.addYears(100);
      return partsOf(at);
    }
    return readDirect(text);
  }

  // Whether readBytes() reads an ASCII text exactly as read() would.
  bool readsBytes() const { return bytes_; }
  // Whether readBytes() may be given a text as stored, before
  // simplified(): none of the form's texts holds a blank, so only its
  // single blanks can take one, and no byte outside ASCII or blank other
  // than ' ' can be read at all. A stored text that this form reads is
  // thus one that simplified() leaves as it is.
  bool readsStoredBytes() const { return storedBytes_; }

  // read() for a text of ASCII bytes that holds no run of blanks and none
  // at either end (as simplified() leaves it), without making a QString:
  // the engine reads a date from every row of a query. Rows read one after
  // another mostly differ in their digits alone ("1/5/2024 8:00:00 AM",
  // "1/5/2024 8:02:00 AM"): such a text has its numbers where the last had.
  // The point on the wall clock into ms; false for a text that is no date
  // of this form.
  bool readBytes(std::string_view text, qint64& ms) const {
    DateFields d;
    if (!sameShape(text, d)) {
      if (!leadFits(text)) return false;
      const std::optional<DateFields> walked = walkBytes(text);
      if (!walked) return false;
      d = *walked;
    }
    if (twelveHour_ && d.pm >= 0) {
      if (d.hour < 1 || d.hour > 12) return false;
      d.hour = d.hour % 12 + (d.pm ? 12 : 0);
    }
    if (d.hour > 23 || d.minute > 59 || d.second > 59) return false;
    // Rows in a row mostly fall on one day.
    Day& day = lastDay_;
    if (d.year != day.year || d.month != day.month || d.day != day.day) day = dayOf(d);
    if (!day.valid) return false;
    ms = day.julian * kMsPerDay + ((d.hour * 60 + d.minute) * 60 + d.second) * qint64(1000);
    return true;
  }

 private:
  enum class Kind { Day, Month, MonthName, DayName, Year4, Year2, Hour, Minute, Second, AmPm, Literal, Space };
  struct Field {
    Kind kind;
    QString literal;
    QStringList names;  // MonthName, DayName: the names, the first for 1
  };
  // A field for readBytes(): texts in ASCII lower case; a name that no
  // ASCII text can match is left empty, keeping the others' places.
  struct ByteField {
    Kind kind;
    std::string literal;
    std::vector<std::string> names;
  };

  static char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

  // The text's ASCII lower case, or nullopt when it holds other letters.
  // matchable tells whether an ASCII text could still equal it without
  // regard to case (a letter whose folded form is ASCII, such as the
  // Kelvin sign, could): then the byte reader must not be used at all.
  static std::optional<std::string> asciiLower(const QString& text, bool* matchable = nullptr) {
    std::string out;
    out.reserve(size_t(text.size()));
    bool ascii = true, foldsToAscii = true;
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        out += lowerAscii(char(c.unicode()));
      } else {
        ascii = false;
        if (c.toCaseFolded().unicode() >= 0x80) foldsToAscii = false;
      }
    }
    if (matchable) *matchable = !ascii && foldsToAscii;
    if (!ascii) return std::nullopt;
    return out;
  }

  // Builds the byte fields; leaves bytes_ false when one of the form's
  // texts could match an ASCII text in a way that lower case cannot tell.
  void compileBytes() {
    if (!direct_) return;
    bool usable = true;
    auto lower = [&](const QString& text) {
      const std::optional<std::string> l = asciiLower(text);
      if (!l) usable = false;
      return l.value_or(std::string());
    };
    for (const Field& f : fields_) {
      ByteField b{f.kind, {}, {}};
      if (f.kind == Kind::Literal) b.literal = lower(f.literal);
      for (const QString& n : f.names) {
        bool matchable = false;
        const std::optional<std::string> l = asciiLower(n, &matchable);
        if (matchable) usable = false;
        b.names.push_back(l.value_or(std::string()));
      }
      byteFields_.push_back(std::move(b));
    }
    if (twelveHour_) {
      amBytes_ = lower(am_);
      pmBytes_ = lower(pm_);
    }
    bytes_ = usable;
    auto blankFree = [](const std::string& t) { return std::none_of(t.begin(), t.end(), isAsciiBlank); };
    storedBytes_ = bytes_ && blankFree(amBytes_) && blankFree(pmBytes_);
    auto digitFree = [](const std::string& t) { return std::none_of(t.begin(), t.end(), isAsciiDigit); };
    shapes_ = bytes_ && digitFree(amBytes_) && digitFree(pmBytes_);
    for (const ByteField& b : byteFields_) {
      storedBytes_ = storedBytes_ && blankFree(b.literal) && std::all_of(b.names.begin(), b.names.end(), blankFree);
      shapes_ = shapes_ && digitFree(b.literal) && std::all_of(b.names.begin(), b.names.end(), digitFree);
    }
    if (byteFields_.size() >= 2 && isNumber(byteFields_[0].kind)) {
      const ByteField& next = byteFields_[1];
      if (next.kind == Kind::Space) lead_ = ' ';
      else if (next.kind == Kind::Literal && !next.literal.empty() && !isAsciiDigit(next.literal[0]))
        lead_ = next.literal[0];
    }
  }

  // Whether the byte after the text's leading digits is the one that this
  // form has after its first number: a test that turns most texts of other
  // forms (and most texts that are no date) away before the walk.
  bool leadFits(std::string_view text) const {
    if (lead_ == 0) return true;
    size_t i = 0;
    while (i < text.size() && isAsciiDigit(text[i])) ++i;
    return i > 0 && i < text.size() && lowerAscii(text[i]) == lead_;
  }

  static bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

  static bool startsWithFolded(std::string_view text, size_t pos, const std::string& lower) {
    if (text.size() - pos < lower.size()) return false;
    for (size_t i = 0; i < lower.size(); ++i)
      if (lowerAscii(text[pos + i]) != lower[i]) return false;
    return true;
  }

  static bool number(std::string_view text, size_t& pos, int max, bool exact, int& value) {
    size_t i = pos;
    value = 0;
    while (i < text.size() && i - pos < size_t(max) && text[i] >= '0' && text[i] <= '9')
      value = value * 10 + (text[i++] - '0');
    const size_t read = i - pos;
    if (read == 0 || (exact && read != size_t(max))) return false;
    pos = i;
    return true;
  }

  // Index of the longest name at pos, -1 when none fits.
  static int name(std::string_view text, size_t& pos, const std::vector<std::string>& names) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i].size() > bestLength && startsWithFolded(text, pos, names[i])) {
        best = int(i);
        bestLength = names[i].size();
      }
    pos += bestLength;
    return best;
  }

  void compile() {
    direct_ = locale_.zeroDigit() == QStringLiteral("0");
    bool hasAmPm = false;
    const qsizetype n = pattern_.size();
    for (qsizetype i = 0; i < n && direct_;) {
      const QChar c = pattern_[i];
      if (c == u'\'') {
        qsizetype close = pattern_.indexOf(u'\'', i + 1);
        if (close < 0) close = n;
        fields_.push_back({Kind::Literal, pattern_.mid(i + 1, close - i - 1)});
        i = close + 1;
        continue;
      }
      if (c.isSpace()) {
        fields_.push_back({Kind::Space});
        ++i;
        continue;
      }
      if (!c.isLetter()) {
        fields_.push_back({Kind::Literal, QString(c)});
        ++i;
        continue;
      }
      if (c == u'A' || c == u'a') {
        hasAmPm = true;
        fields_.push_back({Kind::AmPm});
        i += (i + 1 < n && (pattern_[i + 1] == u'P' || pattern_[i + 1] == u'p')) ? 2 : 1;
        continue;
      }
      qsizetype run = 1;
      while (i + run < n && pattern_[i + run] == c) ++run;
      i += run;
      if (c == u'd' && run <= 2) fields_.push_back({Kind::Day});
      else if (c == u'd' && run <= 4)
        fields_.push_back({Kind::DayName, {}, dayNames(run == 3 ? QLocale::ShortFormat : QLocale::LongFormat)});
      else if (c == u'M' && run <= 2) fields_.push_back({Kind::Month});
      else if (c == u'M' && run <= 4)
        fields_.push_back({Kind::MonthName, {}, monthNames(run == 3 ? QLocale::ShortFormat : QLocale::LongFormat)});
      else if (c == u'y' && run == 4) fields_.push_back({Kind::Year4});
      else if (c == u'y' && run == 2) fields_.push_back({Kind::Year2});
      else if ((c == u'h' || c == u'H') && run <= 2) fields_.push_back({Kind::Hour, QString(c)});
      else if (c == u'm' && run <= 2) fields_.push_back({Kind::Minute});
      else if (c == u's' && run <= 2) fields_.push_back({Kind::Second});
      else direct_ = false;
    }
    twelveHour_ = hasAmPm;
    am_ = locale_.amText();
    pm_ = locale_.pmText();
    compileBytes();
  }

  // Month names as written in dates, then as standing alone, for 1..12.
  QStringList monthNames(QLocale::FormatType format) const {
    QStringList names;
    for (int i = 1; i <= 12; ++i) names << locale_.monthName(i, format);
    for (int i = 1; i <= 12; ++i) names << locale_.standaloneMonthName(i, format);
    return names;
  }
  QStringList dayNames(QLocale::FormatType format) const {
    QStringList names;
    for (int i = 1; i <= 7; ++i) names << locale_.dayName(i, format);
    return names;
  }

  // Reads 1..max digits (exactly max when exact) at pos.
  static bool number(const QString& text, qsizetype& pos, int max, bool exact, int& value) {
    qsizetype i = pos;
    value = 0;
    while (i < text.size() && i - pos < max && text[i] >= u'0' && text[i] <= u'9')
      value = value * 10 + (text[i++].unicode() - u'0');
    const qsizetype read = i - pos;
    if (read == 0 || (exact && read != max)) return false;
    pos = i;
    return true;
  }

  // Index (from 0) of the longest name at pos, -1 when none fits.
  static int name(const QString& text, qsizetype& pos, const QStringList& names) {
    int best = -1;
    qsizetype bestLength = 0;
    const QStringView rest = QStringView(text).mid(pos);
    for (int i = 0; i < names.size(); ++i) {
      if (names[i].size() > bestLength && rest.startsWith(names[i], Qt::CaseInsensitive)) {
        best = i;
        bestLength = names[i].size();
      }
    }
    pos += bestLength;
    return best;
  }

  struct DateFields {
    int day = 1, month = 1, year = -1, hour = 0, minute = 0, second = 0;
    int pm = -1;  // -1: no am/pm, 0: am, 1: pm
  };

  // A date with its Julian day; `valid` is false for no date.
  struct Day {
    int year = 0, month = 0, day = 0;
    bool valid = false;
    qint64 julian = 0;
  };

  // The pattern's fields read in order from the whole text; nullopt when
  // the text does not follow the pattern. One walk serves the stored bytes
  // and a QString: each has its own number, name, literal and blank
  // readers. passed(field, start, end) is told where each field lay.
  template <class Pos, class Text, class Fields, class Marker, class Passed>
  std::optional<DateFields> walk(const Text& text, const Fields& fields, const Marker& am, const Marker& pmText,
                                 Passed passed) const {
    DateFields d;
    int& pm = d.pm;
    Pos pos = 0;
    for (size_t k = 0; k < fields.size(); ++k) {
      const auto& f = fields[k];
      const Pos start = pos;
      bool ok = true;
      switch (f.kind) {
        case Kind::Day: ok = number(text, pos, 2, false, d.day); break;
        case Kind::Month: ok = number(text, pos, 2, false, d.month); break;
        case Kind::MonthName: {
          const int index = name(text, pos, f.names);
          ok = index >= 0;
          d.month = index % 12 + 1;
          break;
        }
        case Kind::DayName: ok = name(text, pos, f.names) >= 0; break;
        case Kind::Year4: ok = number(text, pos, 4, true, d.year); break;
        case Kind::Year2:
          ok = number(text, pos, 2, true, d.year);
          d.year = widenYear(d.year);
          break;
        case Kind::Hour: ok = number(text, pos, 2, false, d.hour); break;
        case Kind::Minute: ok = number(text, pos, 2, false, d.minute); break;
        case Kind::Second: ok = number(text, pos, 2, false, d.second); break;
        case Kind::AmPm: {
          // The longer first, should one begin the other.
          const bool pmFirst = pmText.size() >= am.size();
          const Marker& first = pmFirst ? pmText : am;
          const Marker& other = pmFirst ? am : pmText;
          if (first.size() > 0 && startsWithFolded(text, pos, first)) {
            pm = pmFirst ? 1 : 0;
            pos += first.size();
          } else if (other.size() > 0 && startsWithFolded(text, pos, other)) {
            pm = pmFirst ? 0 : 1;
            pos += other.size();
          } else {
            ok = false;
          }
          break;
        }
        case Kind::Literal:
          ok = startsWithFolded(text, pos, f.literal);
          pos += f.literal.size();
          break;
        case Kind::Space: ok = blanks(text, pos); break;
      }
      if (!ok) return std::nullopt;
      passed(k, start, pos);
    }
    if (pos != Pos(text.size()) || d.year < 0) return std::nullopt;
    return d;
  }

  // The am/pm marker read applied to the hour.
  std::optional<DateFields> withMarker(DateFields d) const {
    if (twelveHour_ && d.pm >= 0) {
      if (d.hour < 1 || d.hour > 12) return std::nullopt;
      d.hour = d.hour % 12 + (d.pm ? 12 : 0);
    }
    return d;
  }

  // Runs of blanks are one blank already in the bytes read directly.
  static bool blanks(std::string_view text, size_t& pos) {
    if (pos >= text.size() || text[pos] != ' ') return false;
    ++pos;
    return true;
  }
  static bool blanks(const QString& text, qsizetype& pos) {
    const bool ok = pos < text.size() && text[pos].isSpace();
    while (pos < text.size() && text[pos].isSpace()) ++pos;
    return ok;
  }
  static bool startsWithFolded(const QString& text, qsizetype pos, const QString& s) {
    return QStringView(text).mid(pos).startsWith(s, Qt::CaseInsensitive);
  }

  DateParts readDirect(const QString& text) const {
    std::optional<DateFields> d = walk<qsizetype>(text, fields_, am_, pm_, [](size_t, qsizetype, qsizetype) {});
    if (d) d = withMarker(*d);
    if (!d) return {};
    return {QDate(d->year, d->month, d->day), QTime(d->hour, d->minute, d->second)};
  }

  // The walk over bytes; a text it reads in full becomes the shape that
  // later texts are held against.
  // Kept out of readBytes(), so that a text of the last shape does not pay
  // for the walk's setting up.
  Q_NEVER_INLINE std::optional<DateFields> walkBytes(std::string_view text) const {
    Shape::Span spans[Shape::kMostSpans];
    size_t count = 0;
    bool fits = shapes_ && text.size() <= sizeof shape_.text;
    const std::optional<DateFields> d =
        walk<size_t>(text, byteFields_, amBytes_, pmBytes_, [&](size_t field, size_t start, size_t end) {
          const Kind kind = byteFields_[field].kind;
          if (!isNumber(kind)) return;
          if (count == Shape::kMostSpans) fits = false;
          else spans[count++] = spanOf(kind, start, end - start);
        });
    if (d && fits) shape_.take(text, spans, count, *d);
    return d;
  }

  static bool isNumber(Kind k) {
    return k == Kind::Day || k == Kind::Month || k == Kind::Year4 || k == Kind::Year2 || k == Kind::Hour ||
           k == Kind::Minute || k == Kind::Second;
  }

  // The fields of a text that differs from the last text walked in full
  // at most in which digits stand where that one had digits. The walk
  // decides by no more than whether a byte is a digit and, elsewhere, by
  // its value (none of the form's own texts holds a digit), so it would
  // lay the fields out as before: only the numbers are read anew.
  bool sameShape(std::string_view text, DateFields& d) const {
    const Shape& s = shape_;
    if (s.size == 0 || text.size() != s.size) return false;
    // One word more than the shape holds, so that a number's four bytes
    // can be read wherever it starts.
    std::uint64_t words[Shape::kWords + 1] = {};
    loadWords(text, words);
    constexpr std::uint64_t kZeros = 0x3030303030303030, kLow7 = 0x7f7f7f7f7f7f7f7f, kTop = 0x8080808080808080,
                            kOverNine = 0x7676767676767676;
    for (size_t w = 0; w < Shape::kWords; ++w) {
      if ((words[w] ^ s.text[w]) & ~s.digits[w]) return false;
      // Under the digits' places, 0..9 for a digit; any other byte sets
      // its top bit (no carry crosses into the next byte).
      const std::uint64_t x = (words[w] ^ kZeros) & s.digits[w];
      if ((((x & kLow7) + kOverNine) | x) & kTop & s.digits[w]) return false;
    }
    // The words hold the text's bytes in its order: each number is its
    // four bytes from its start weighted by place, past its end by 0.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(words);
    d = s.fields;
    for (size_t i = 0; i < s.count; ++i) {
      const Shape::Span& span = s.spans[i];
      const unsigned char* p = bytes + span.start;
      const int value = (p[0] - '0') * span.weight[0] + (p[1] - '0') * span.weight[1] + (p[2] - '0') * span.weight[2] +
                        (p[3] - '0') * span.weight[3];
      d.*span.field = span.widen ? widenYear(value) : value;
    }
    return true;
  }

  // The text's bytes into words, zero after its end; whole words are read
  // as such, so that no word is read back from bytes just written.
  static void loadWords(std::string_view text, std::uint64_t* words) {
    const size_t whole = text.size() / 8;
    for (size_t w = 0; w < whole; ++w) std::memcpy(&words[w], text.data() + 8 * w, 8);
    if (8 * whole == text.size()) return;
    // The last bytes gathered in a register, in the order a whole word
    // would hold them.
    std::uint64_t tail = 0;
    for (size_t i = text.size(); i-- > 8 * whole;) {
      const std::uint64_t byte = static_cast<unsigned char>(text[i]);
      if constexpr (std::endian::native == std::endian::little) tail = (tail << 8) | byte;
      else tail |= byte << (8 * (7 - (i - 8 * whole)));
    }
    words[whole] = tail;
  }

  static Q_NEVER_INLINE Day dayOf(const DateFields& d) {
    const std::optional<qint64> julian = julianDay(d.year, d.month, d.day);
    return {d.year, d.month, d.day, julian.has_value(), julian.value_or(0)};
  }

  static int DateFields::*fieldOf(Kind k) {
    switch (k) {
      case Kind::Day: return &DateFields::day;
      case Kind::Month: return &DateFields::month;
      case Kind::Year4:
      case Kind::Year2: return &DateFields::year;
      case Kind::Hour: return &DateFields::hour;
      case Kind::Minute: return &DateFields::minute;
      default: return &DateFields::second;
    }
  }

  QLocale locale_;
  QString pattern_;
  bool twoDigitYear_;
  bool direct_ = true;
  bool twelveHour_ = false;
  QString am_, pm_;
  std::vector<Field> fields_;
  bool bytes_ = false;
  bool storedBytes_ = false;
  // The byte (lower case) right after the form's first number, when that
  // number is its first field and a blank or a text follows; 0 otherwise.
  char lead_ = 0;
  std::vector<ByteField> byteFields_;
  std::string amBytes_, pmBytes_;
  // No text of the form holds a digit: the walk lays out texts that
  // differ in digits alone alike.
  bool shapes_ = false;
  // The last text the byte walk read in full: its bytes, where its digits
  // and its numbers stood, and its fields. Each reader keeps its own, so a
  // reader serves one thread at a time.
  struct Shape {
    static constexpr size_t kWords = 4;
    static constexpr size_t kMostSpans = 8;
    struct Span {
      int DateFields::*field;
      bool widen;  // a two-digit year
      unsigned char start;
      int weight[4];  // of its bytes from start: 1000 100 10 1 for four digits, 10 1 0 0 for two
    };
    size_t size = 0;  // 0: none yet
    std::uint64_t text[kWords] = {};
    std::uint64_t digits[kWords] = {};  // 0xff under each digit
    Span spans[kMostSpans];
    size_t count = 0;
    DateFields fields;

    void take(std::string_view t, const Span* from, size_t n, const DateFields& read) {
      char under[sizeof digits] = {};
      for (size_t i = 0; i < t.size(); ++i) under[i] = isAsciiDigit(t[i]) ? char(0xff) : char(0);
      std::fill(std::begin(text), std::end(text), 0);
      std::fill(std::begin(digits), std::end(digits), 0);
      loadWords(t, text);
      loadWords(std::string_view(under, t.size()), digits);
      std::copy(from, from + n, spans);
      count = n;
      fields = read;
      size = t.size();
    }
  };
  mutable Shape shape_;

  // Where a number of `length` digits stood, with the weights of its bytes.
  static Shape::Span spanOf(Kind kind, size_t start, size_t length) {
    Shape::Span span{fieldOf(kind), kind == Kind::Year2, static_cast<unsigned char>(start), {0, 0, 0, 0}};
    for (size_t k = 0, weight = 1; k < length; ++k, weight *= 10) span.weight[length - 1 - k] = int(weight);
    return span;
  }
  mutable Day lastDay_;
};

// The forms people write in one locale: the general form, and the same
// without seconds, without the time, or with the locale's two-digit year.
void addForms(const QLocale& locale, std::vector<DateTextForm>& forms) {
  const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  struct Date {
    QString pattern;
    bool twoDigitYear;
  };
  std::vector<Date> dates{{fullPattern(shortDate), false}};
  if (hasTwoDigitYear(shortDate)) dates.push_back({fullPattern(shortDate, false), true});
  const QStringList times{fullPattern(locale.timeFormat(QLocale::LongFormat)),
                          fullPattern(locale.timeFormat(QLocale::ShortFormat)), QString()};
  for (const Date& date : dates)
    for (const QString& time : times)
      forms.emplace_back(locale, time.isEmpty() ? date.pattern : date.pattern + u' ' + time, date.twoDigitYear);
}

// The general forms the program writes in other locales whose texts read
// as one point in time whatever the locale they were written in: the month
// by its name (the C locale), the day first where dots or dashes part the
// numbers and the year comes last (no locale writes the month first
// there), the year first with slashes (ISO comes last of all). A stored
// time thus stays a time when the locale changes. Texts with slashes and
// the year last are written day first in some locales and month first in
// others: those are read by the current locale, then the US form, as ever.
// A form that an earlier one reads already is left out.
void addUnambiguousForms(std::vector<DateTextForm>& forms) {
  static const char* const kPatterns[] = {
      "d MMM yyyy H:mm:ss",  // C
      "d.M.yyyy H:mm:ss",    // de_DE, ru_RU, pl_PL, tr_TR, nb_NO, ...
      "d.M.yyyy H.mm.ss",    // fi_FI, da_DK
      "d-M-yyyy H:mm:ss",    // nl_NL
      "yyyy/M/d H:mm:ss",    // en_ZA, fa_IR
  };
  const QLocale c = QLocale::c();
  // Day and month that cannot be taken for each other, an hour past noon.
  const QDateTime sample(QDate(2026, 11, 23), QTime(15, 4, 5));
  for (const char* p : kPatterns) {
    const QString pattern = QString::fromLatin1(p);
    const QString text = c.toString(sample, pattern);
    const bool known = std::any_of(forms.begin(), forms.end(), [&](const DateTextForm& form) {
      const DateParts parts = form.read(text);
      return parts.valid() && QDateTime(parts.date, parts.time) == sample;
    });
    if (!known) forms.emplace_back(c, pattern, false);
  }
}

// ISO 8601: a date, optionally with a time after 'T' or a blank, optionally
// with a zone.
DateParts readIso(const QString& text) {
  if (text.size() < 10) return {};
  const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
  if (!date.isValid()) return {};
  if (text.size() == 10) return {date, QTime(0, 0)};
  if (text[10] != u'T' && text[10] != u' ') return {};
  const QString time = text.mid(11);
  const bool zoned = time.endsWith(u'Z') || time.contains(u'+') || time.contains(u'-');
  if (!zoned) return {date, QTime::fromString(time, Qt::ISODateWithMs)};
  QString iso = text;
  iso[10] = u'T';
  const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
  return at.isValid() ? partsOf(at) : DateParts{};
}

}  // namespace

struct GeneralDate::Reader::Forms {
  QLocale locale;
  std::vector<DateTextForm> forms;

  DateParts read(const QString& input) const {
    const QString text = input.simplified();
    if (text.isEmpty()) return {};
    for (const DateTextForm& form : forms) {
      const DateParts parts = form.read(text);
      if (parts.valid()) return parts;
    }
    const DateParts iso = readIso(text);
    return iso.valid() ? iso : DateParts{};
  }

  // read() for UTF-8 text, as a point on the wall clock. A short ASCII
  // text (what the program itself writes in most locales) is simplified
  // and read as bytes by every form that can; a QString is made only for
  // the forms that cannot, and for any other text.
  bool wallClockMs(std::string_view utf8, qint64& ms) const {
    // The forms that can read the stored bytes as they are come first: a
    // text they read is its own simplified() form, so the forms before
    // them would have failed on that too.
    size_t tried = 0;
    for (; tried < forms.size() && forms[tried].readsStoredBytes(); ++tried)
      if (forms[tried].readBytes(utf8, ms)) return true;
    const std::optional<qint64> other = readSimplified(utf8, tried);
    if (other) ms = *other;
    return other.has_value();
  }

  // The rest of wallClockMs(): the text simplified, for the forms from
  // `tried` on when it was so already, else for all.
  Q_NEVER_INLINE std::optional<qint64> readSimplified(std::string_view utf8, size_t tried) const {
    qint64 ms = 0;
    char buffer[kShortText];
    const std::optional<std::string_view> text = simplifiedAscii(utf8, buffer);
    if (!text) {
      const DateParts parts = read(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
      return parts.valid() ? std::optional<qint64>(parts.wallClockMs()) : std::nullopt;
    }
    if (text->empty()) return std::nullopt;
    QString asString;  // made once, should a form need it
    auto string = [&]() -> const QString& {
      if (asString.isNull()) asString = QString::fromLatin1(text->data(), qsizetype(text->size()));
      return asString;
    };
    // Forms that failed on the stored bytes fail again on the same text.
    const size_t first = *text == utf8 ? tried : 0;
    for (size_t i = first; i < forms.size(); ++i) {
      const DateTextForm& form = forms[i];
      if (form.readsBytes()) {
        if (form.readBytes(*text, ms)) return ms;
        continue;
      }
      const DateParts parts = form.read(string());
      if (parts.valid()) return parts.wallClockMs();
    }
    const DateParts iso = readIso(string());
    return iso.valid() ? std::optional<qint64>(iso.wallClockMs()) : std::nullopt;
  }

  static constexpr size_t kShortText = 96;

  // What QString::simplified() makes of an ASCII text of fewer than
  // kShortText bytes: no blanks at either end, and each inner run of them
  // one ' '. Written into out; nullopt for any other text.
  static std::optional<std::string_view> simplifiedAscii(std::string_view text, char* out) {
    if (text.size() >= kShortText) return std::nullopt;
    size_t n = 0;
    bool blank = false;
    for (const char c : text) {
      if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
      if (isAsciiBlank(c)) {
        blank = n > 0;
        continue;
      }
      if (blank) out[n++] = ' ';
      blank = false;
      out[n++] = c;
    }
    return std::string_view(out, n);
  }
};

GeneralDate::Reader::Reader() : Reader(QLocale()) {}

GeneralDate::Reader::Reader(const QLocale& locale) : f_(std::make_unique<Forms>()) {
  f_->locale = locale;
  addForms(locale, f_->forms);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  if (locale != us) addForms(us, f_->forms);
  addUnambiguousForms(f_->forms);
}

GeneralDate::Reader::~Reader() = default;
GeneralDate::Reader::Reader(Reader&&) noexcept = default;
GeneralDate::Reader& GeneralDate::Reader::operator=(Reader&&) noexcept = default;

const QLocale& GeneralDate::Reader::locale() const { return f_->locale; }

QDateTime GeneralDate::Reader::parse(const QString& text) const {
  const DateParts parts = f_->read(text);
  return parts.valid() ? QDateTime(parts.date, parts.time) : QDateTime();
}

std::optional<qint64> GeneralDate::Reader::wallClockMs(const QString& text) const {
  const DateParts parts = f_->read(text);
  if (!parts.valid()) return std::nullopt;
  return parts.wallClockMs();
}

std::optional<qint64> GeneralDate::Reader::wallClockMs(std::string_view utf8) const {
  qint64 ms = 0;
  if (!f_->wallClockMs(utf8, ms)) return std::nullopt;
  return ms;
}

bool GeneralDate::Reader::wallClockMs(std::string_view utf8, qint64& ms) const { return f_->wallClockMs(utf8, ms); }

QString GeneralDate::format(const QDateTime& at) { return format(at, QLocale()); }

QString GeneralDate::format(const QDateTime& at, const QLocale& locale) {
  return locale.toString(at, generalPattern(locale));
}

QDateTime GeneralDate::parse(const QString& text) { return Reader().parse(text); }

qint64 GeneralDate::wallClockMs(const QDateTime& at) { return partsOf(at).wallClockMs(); }

}  // namespace selvane
