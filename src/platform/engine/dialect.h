#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace selvane::engine {

// Everything the connection needs to know about one translated statement.
struct Translation {
  QString sql;    // SQLite's text
  QString table;  // the table a record source reads, as written ("" otherwise)
  // The `like` keywords that the statement carries, so that an invalid one is
  // reported before any row is read (also when the table is empty): the
  // 1-based numbers of the '?' placeholders, and the quoted literals.
  std::vector<int> likeParams;
  QStringList likeLiterals;
  // A record source that yields every row of its table, in row id order.
  bool wholeTable = false;
  // The statement reads the clock: its result changes with time alone.
  bool readsClock = false;
  // The table a plain "INSERT INTO <table> ..." writes, as written.
  QString insertTable;
};

// Turns a statement of the program's dialect into SQLite's:
//  - "DELETE * From t" and "DELETE* From t" become "DELETE FROM t";
//  - "Now ()" becomes the program clock, and "<field> < Now ()" compares
//    both sides as points in time (a text that is no date is never earlier);
//  - `when` and other words SQLite reserves are quoted as names;
//  - "[customer name]" stays a bracketed name;
//  - every "=" against a text compares without regard to case; one against
//    a field with a folded column (schema.h) reads that column's index;
//  - a trailing ";" is dropped.
// `like` keeps its spelling: the connection supplies the dialect's patterns,
// and the keywords the statement carries come with it. Throws EngineError
// for a text that is no statement (an unclosed quote or bracket).
Translation translateStatement(const QString& statement);
// A record source is a table name or a select statement; translated to the
// select statement that yields the row ids of its rows, with its table.
Translation translateRecordSource(const QString& recordSource);

// Names of the SQL functions and the collation that every connection
// registers and that translated statements call.
inline constexpr const char* kCollation = "selvane_nocase";
inline constexpr const char* kTimeFunction = "selvane_time";         // text -> ms, NULL if no date
inline constexpr const char* kNowFunction = "selvane_now";           // the clock in ms
inline constexpr const char* kNowTextFunction = "selvane_now_text";  // the clock as general date text
inline constexpr const char* kFoldFunction = "selvane_fold";         // text -> its case-free form

}  // namespace selvane::engine
