#include "platform/engine/connection.h"
// placeholder: replaced by the engine layer
namespace selvane::engine {
struct Connection::Cache {};
std::unique_ptr<Connection> Connection::open(const QString&) { throw EngineError("not built yet"); }
Connection::Connection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
Connection::~Connection() = default;
int Connection::execute(const QString&, const Params&) { return 0; }
ViewIds Connection::openView(const QString&, const Params&) { return {}; }
QStringList Connection::columns(const QString&) { return {}; }
std::optional<QStringList> Connection::readRow(const QString&, long long) { return std::nullopt; }
long long Connection::insertRow(const QString&, const QStringList&, const QStringList&) { return 0; }
void Connection::updateRow(const QString&, long long, const QStringList&, const QStringList&) {}
void Connection::deleteRow(const QString&, long long) {}
}  // namespace selvane::engine
