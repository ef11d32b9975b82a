#pragma once
#include <QString>

namespace selvane::engine {

// The text that defines the six tables of callinfo.mdb.
QString schemaText();

// Creates a new, empty callinfo.mdb with the six tables at path. Refuses
// (throws EngineError) when a file is already there or cannot be written.
void createCallinfoFile(const QString& path);

}  // namespace selvane::engine
