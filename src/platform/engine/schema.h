#pragma once
#include <QString>

namespace selvane::engine {

// A field whose rows the program finds by equal text without regard to
// case (the add cycle's directory lookup). The engine's case-blind equality
// is a collation of ours, which no index in the file may name (the stock
// sqlite3 tool must go on reading and writing it), so a hidden column of
// ours holds the field's text folded to its case-free form, with a plain
// index on it. The program fills it when it opens the file and after each
// of its own writes. A row another program adds or renames has no folded
// text (a trigger in plain SQL drops it when the field changes) and is
// compared the slow way until the program fills it.
struct FoldedField {
  const char* table;    // as the statements name it, lower case
  const char* field;    // lower case
  const char* column;   // the hidden column with the folded text
  const char* index;    // on that column
  const char* trigger;  // drops the folded text when the field changes
};
inline constexpr FoldedField kFoldedFields[] = {
    {"custbase", "name", "NameKey", "CustBase_NameKey", "CustBase_NameKey_Stale"},
};

// The text that defines the six tables of callinfo.mdb.
QString schemaText();

// Creates a new, empty callinfo.mdb with the six tables at path. Refuses
// (throws EngineError) when a file is already there or cannot be written.
void createCallinfoFile(const QString& path);

}  // namespace selvane::engine
