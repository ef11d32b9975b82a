#pragma once
#include <QString>

namespace selvane::engine {

// Turns a statement of the program's dialect into SQLite's:
//  - "DELETE * From t" and "DELETE* From t" become "DELETE FROM t";
//  - "Now ()" becomes the program clock, and "<field> < Now ()" compares
//    both sides as points in time (a text that is no date is never earlier);
//  - `when` and other words SQLite reserves are quoted as names;
//  - "[customer name]" stays a bracketed name;
//  - every "=" against a text compares without regard to case;
//  - a trailing ";" is dropped.
// `like` keeps its spelling: the connection supplies the dialect's patterns.
QString translate(const QString& statement);

// A record source is a table name or a select statement; returns the
// select statement that yields the row ids of its rows, and the table.
struct RowIdQuery {
  QString table;
  QString sql;
};
RowIdQuery rowIdQuery(const QString& recordSource);

}  // namespace selvane::engine
