#pragma once
#include <QString>

namespace selvane {

class DataSource;

// The search frames' one step: gives the data source a record source whose
// single '?' is the keyword, used whole as a `like` pattern, and refreshes
// it. A keyword that is no valid pattern is reported to the user and leaves
// the data source, its view and its record source as they were; returns
// whether the search ran.
bool RunKeywordSearch(DataSource& source, const QString& recordSource, const QString& keyword);

}  // namespace selvane
