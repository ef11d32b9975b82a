#include "platform/engine/dialect.h"
// placeholder: replaced by the engine layer
namespace selvane::engine {
QString translate(const QString& s) { return s; }
RowIdQuery rowIdQuery(const QString& s) { return {s, s}; }
}  // namespace selvane::engine
