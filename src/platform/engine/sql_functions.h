#pragma once
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/general_date.h"

struct sqlite3;

namespace selvane::engine {

// A `like` keyword of the dialect, compiled once: `*` any run of characters,
// `?` one character, `#` one digit, `[abc]`, `[a-c]` one character of the
// list, `[!a-c]` one character not in it; every other character stands for
// itself (so % and _ are plain). Letters match without regard to case, for
// every script.
class LikePattern {
 public:
  // Throws PatternError for a keyword that is no valid pattern (an unclosed
  // '[', a range that runs backwards). escape, when not 0, makes the
  // character after it stand for itself.
  explicit LikePattern(const QString& keyword, char32_t escape = 0);
  ~LikePattern();
  LikePattern(LikePattern&&) noexcept;
  LikePattern& operator=(LikePattern&&) noexcept;

  bool matches(const QString& text) const;
  bool matchesUtf8(std::string_view text) const;
  char32_t escape() const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> c_;
};

// Whether two texts are equal without regard to case, for every script
// ("É" equals "é"); the order the engine's collation gives.
int compareWithoutCase(std::string_view a, std::string_view b);
// The text in its case-free form, as UTF-8: two texts are equal without
// regard to case exactly when their folded forms are equal byte for byte.
std::string foldWithoutCase(std::string_view text);

// What the functions share with their connection.
struct FunctionState {
  bool patternFailed = false;  // like() met a keyword that is no pattern
  QString patternMessage;
  // "Now ()" is the program clock read once when a statement starts, so
  // that every row of one run compares with the same moment.
  QDateTime now;
  qint64 nowWallClockMs = 0;
  // While set, the moment every run reads instead of the program clock: a
  // read of the file as it stood at one moment reads the clock of then.
  std::optional<QDateTime> heldNow;
  // While set, the locale every run reads dates in instead of the default
  // one: the default locale is read on the user-interface thread alone.
  std::optional<QLocale> heldLocale;
  // The locale of the run under way, and a reader of its dates; made at the
  // first run, on the thread that runs it.
  QLocale locale = QLocale::c();
  std::optional<GeneralDate::Reader> dates;

  // Called before each run of a statement.
  void startRun();
};

// Registers, on one connection, the collation and the functions that the
// translated statements use: like() with the dialect's patterns (two and
// three arguments), the case-blind collation and its folded form, and the
// clock and date functions behind "Now ()". state must outlive the connection.
void registerFunctions(sqlite3* db, FunctionState* state);

}  // namespace selvane::engine
