#include "platform/engine/sql_functions.h"

#include <sqlite3.h>
#include <QChar>
#include <QList>
#include <utility>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/dialect.h"
#include "platform/engine/errors.h"
#include "platform/engine/general_date.h"

namespace selvane::engine {

namespace {

bool isAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

inline char32_t foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c); }

// The text's code points, each folded to its case-free form, into a buffer
// kept per thread so that a query over many rows allocates nothing.
const std::vector<char32_t>& foldedCodePoints(std::string_view text) {
  thread_local std::vector<char32_t> out;
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    char32_t c = *p;
    int more = 0;
    if (c >= 0xF0 && c < 0xF8) {
      c &= 0x07;
      more = 3;
    } else if (c >= 0xE0) {
      c &= 0x0F;
      more = 2;
    } else if (c >= 0xC0) {
      c &= 0x1F;
      more = 1;
    } else if (c >= 0x80) {
      c = 0xFFFD;  // a stray continuation byte
    }
    ++p;
    for (; more > 0; --more, ++p) {
      if (p >= end || (*p & 0xC0) != 0x80) {
        c = 0xFFFD;
        break;
      }
      c = (c << 6) | (*p & 0x3F);
    }
    out.push_back(QChar::toCaseFolded(c));
  }
  return out;
}

}  // namespace

// Every element but Star stands for exactly one character, which keeps the
// matcher a simple two-pointer walk with one point to back up to.
struct LikePattern::Compiled {
  enum Kind : unsigned char { Literal, AnyOne, Digit, List, Star };
  struct Element {
    Kind kind;
    char32_t ch = 0;    // Literal: the folded character
    unsigned list = 0;  // List: index into lists
  };
  struct CharList {
    bool negate = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;  // folded, inclusive
  };
  std::vector<Element> elements;
  std::vector<CharList> lists;
  char32_t escape = 0;

  bool one(const Element& e, char32_t folded, bool (*isDigit)(char32_t)) const {
    switch (e.kind) {
      case Literal: return e.ch == folded;
      case AnyOne: return true;
      case Digit: return isDigit(folded);
      case List: {
        const CharList& l = lists[e.list];
        bool in = false;
        for (const auto& [lo, hi] : l.ranges)
          if (folded >= lo && folded <= hi) {
            in = true;
            break;
          }
        return in != l.negate;
      }
      case Star: return false;
    }
    return false;
  }

  template <class Text, class Fold>
  bool match(const Text& text, size_t n, Fold fold, bool (*isDigit)(char32_t)) const {
    const size_t m = elements.size();
    size_t p = 0, t = 0, starP = size_t(-1), starT = 0;
    while (t < n) {
      if (p < m && elements[p].kind == Star) {
        starP = p++;
        starT = t;
      } else if (p < m && one(elements[p], fold(text[t]), isDigit)) {
        ++p;
        ++t;
      } else if (starP != size_t(-1)) {
        p = starP + 1;
        t = ++starT;
      } else {
        return false;
      }
    }
    while (p < m && elements[p].kind == Star) ++p;
    return p == m;
  }
};

LikePattern::LikePattern(const QString& keyword, char32_t escape) : c_(std::make_unique<Compiled>()) {
  c_->escape = escape;
  const QList<uint> chars = keyword.toUcs4();
  const qsizetype n = chars.size();
  auto fail = [&](const QString& why) {
    throw PatternError(QStringLiteral("'%1' is not a valid search pattern: %2.").arg(keyword, why).toStdString());
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char32_t c = chars[i];
    if (escape && c == escape && i + 1 < n) {
      c_->elements.push_back({Compiled::Literal, QChar::toCaseFolded(chars[++i])});
      continue;
    }
    switch (c) {
      case U'*':
        if (c_->elements.empty() || c_->elements.back().kind != Compiled::Star)
          c_->elements.push_back({Compiled::Star});
        break;
      case U'?': c_->elements.push_back({Compiled::AnyOne}); break;
      case U'#': c_->elements.push_back({Compiled::Digit}); break;
      case U'[': {
        Compiled::CharList list;
        qsizetype j = i + 1;
        if (j < n && chars[j] == U'!') {
          list.negate = true;
          ++j;
        }
        bool closed = false;
        for (; j < n; ++j) {
          if (chars[j] == U']') {
            closed = true;
            break;
          }
          char32_t lo = chars[j], hi = chars[j];
          if (j + 2 < n && chars[j + 1] == U'-' && chars[j + 2] != U']') {
            hi = chars[j + 2];
            j += 2;
            if (hi < lo)
              fail(QStringLiteral("the range %1-%2 runs backwards")
                       .arg(QString::fromUcs4(&lo, 1), QString::fromUcs4(&hi, 1)));
          }
          list.ranges.emplace_back(QChar::toCaseFolded(lo), QChar::toCaseFolded(hi));
        }
        if (!closed) fail(QStringLiteral("a '[' has no closing ']'"));
        i = j;
        if (list.ranges.empty()) {
          // "[]" stands for no character at all; "[!]" for any one.
          if (list.negate) c_->elements.push_back({Compiled::AnyOne});
          break;
        }
        c_->elements.push_back({Compiled::List, 0, unsigned(c_->lists.size())});
        c_->lists.push_back(std::move(list));
        break;
      }
      default: c_->elements.push_back({Compiled::Literal, QChar::toCaseFolded(c)});
    }
  }
}

LikePattern::~LikePattern() = default;
LikePattern::LikePattern(LikePattern&&) noexcept = default;
LikePattern& LikePattern::operator=(LikePattern&&) noexcept = default;

char32_t LikePattern::escape() const { return c_->escape; }

namespace {
bool asciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool anyDigit(char32_t c) { return QChar::isDigit(c); }
}  // namespace

bool LikePattern::matchesUtf8(std::string_view text) const {
  if (isAscii(text))
    return c_->match(
        text, text.size(), [](char c) { return foldAscii(static_cast<unsigned char>(c)); }, asciiDigit);
  const std::vector<char32_t>& folded = foldedCodePoints(text);
  return c_->match(
      folded, folded.size(), [](char32_t c) { return c; }, anyDigit);
}

bool LikePattern::matches(const QString& text) const {
  const QByteArray utf8 = text.toUtf8();
  return matchesUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

int compareWithoutCase(std::string_view a, std::string_view b) {
  // One walk while both texts are ASCII: a difference found there, or an
  // end, decides as the code points would (a longer rest holds at least
  // one more of them); only a letter outside ASCII needs the full fold.
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  for (; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x | y) >= 0x80) break;
    if (x == y) continue;
    const char32_t fx = foldAscii(x), fy = foldAscii(y);
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  if (i == n) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  const std::vector<char32_t> x = foldedCodePoints(a);  // a copy: the buffer is reused for b
  const std::vector<char32_t>& y = foldedCodePoints(b);
  const size_t m = std::min(x.size(), y.size());
  for (size_t k = 0; k < m; ++k)
    if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

std::string foldWithoutCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (isAscii(text)) {
    for (unsigned char c : text) out += char(foldAscii(c));
    return out;
  }
  for (char32_t c : foldedCodePoints(text)) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | ((c >> 18) & 0x07));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

std::string_view textOf(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return p ? std::string_view(p, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

FunctionState& stateOf(sqlite3_context* ctx) { return *static_cast<FunctionState*>(sqlite3_user_data(ctx)); }

int collate(void*, int n1, const void* a, int n2, const void* b) {
  return compareWithoutCase(std::string_view(static_cast<const char*>(a), size_t(n1)),
                            std::string_view(static_cast<const char*>(b), size_t(n2)));
}

void fold(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const std::string folded = foldWithoutCase(textOf(argv[0]));
  sqlite3_result_text64(ctx, folded.data(), folded.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void destroyPattern(void* p) { delete static_cast<LikePattern*>(p); }

// like(pattern, text [, escape]): SQLite hands `x LIKE y` over as like(y, x).
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  char32_t escape = 0;
  if (argc == 3) {
    const QList<uint> e = QString::fromUtf8(textOf(argv[2]).data(), qsizetype(textOf(argv[2]).size())).toUcs4();
    if (e.size() != 1) {
      sqlite3_result_error(ctx, "The escape of 'like' must be one character.", -1);
      return;
    }
    escape = e[0];
  }
  // The compiled keyword lives as long as the statement runs with it.
  auto* cached = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
  if (cached && cached->escape() == escape) {
    sqlite3_result_int(ctx, cached->matchesUtf8(textOf(argv[1])) ? 1 : 0);
    return;
  }
  const std::string_view keyword = textOf(argv[0]);
  LikePattern* pattern = nullptr;
  try {
    pattern = new LikePattern(QString::fromUtf8(keyword.data(), qsizetype(keyword.size())), escape);
  } catch (const PatternError& e) {
    stateOf(ctx).patternFailed = true;
    stateOf(ctx).patternMessage = QString::fromUtf8(e.what());
    sqlite3_result_error(ctx, e.what(), -1);
    return;
  }
  sqlite3_result_int(ctx, pattern->matchesUtf8(textOf(argv[1])) ? 1 : 0);
  sqlite3_set_auxdata(ctx, 0, pattern, destroyPattern);  // may free it at once: not used after
}

// The field's text as a point on the wall clock, NULL when it reads as no
// date, so that "<field> < Now ()" never counts it.
void timeOf(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  qint64 at = 0;
  const FunctionState& state = stateOf(ctx);
  if (!state.dates || !state.dates->wallClockMs(textOf(argv[0]), at)) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_int64(ctx, at);
}

void now(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, stateOf(ctx).nowWallClockMs); }

void nowText(sqlite3_context* ctx, int, sqlite3_value**) {
  const FunctionState& state = stateOf(ctx);
  const QByteArray text = GeneralDate::format(state.now, state.locale).toUtf8();
  sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK) throw EngineError(std::string("Could not register ") + what + ": " + sqlite3_errmsg(db));
}

}  // namespace

void FunctionState::startRun() {
  patternFailed = false;
  now = heldNow ? *heldNow : Clock::now();
  nowWallClockMs = GeneralDate::wallClockMs(now);
  // The locale may have changed since the last run.
  locale = heldLocale ? *heldLocale : QLocale();
  if (!dates || dates->locale() != locale) dates.emplace(locale);
}

void registerFunctions(sqlite3* db, FunctionState* state) {
  const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  check(db, sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF8, nullptr, collate, nullptr), "the collation");
  check(db, sqlite3_create_function_v2(db, kFoldFunction, 1, pure, state, fold, nullptr, nullptr, nullptr),
        kFoldFunction);
  check(db, sqlite3_create_function_v2(db, "like", 2, pure, state, like, nullptr, nullptr, nullptr), "like");
  check(db, sqlite3_create_function_v2(db, "like", 3, pure, state, like, nullptr, nullptr, nullptr), "like");
  // The date functions read the current locale, which can change while the
  // program runs, so the engine must not fold them into constants.
  check(db, sqlite3_create_function_v2(db, kTimeFunction, 1, SQLITE_UTF8, state, timeOf, nullptr, nullptr, nullptr),
        kTimeFunction);
  // The clock in milliseconds is fixed for the whole of one run (startRun),
  // so the engine may read it once per run rather than once per row.
  check(db, sqlite3_create_function_v2(db, kNowFunction, 0, pure, state, now, nullptr, nullptr, nullptr), kNowFunction);
  check(db, sqlite3_create_function_v2(db, kNowTextFunction, 0, SQLITE_UTF8, state, nowText, nullptr, nullptr, nullptr),
        kNowTextFunction);
}

}  // namespace selvane::engine
