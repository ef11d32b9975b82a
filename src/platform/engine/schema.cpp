/*
 * Reads the table definitions from a Qt resource and runs them through SQLite to create a new
 * file, refusing one that already exists and deleting one whose creation failed.
 */
#include "platform/engine/schema.h"

#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>

#include "platform/engine/errors.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so the resource is initialised from this
// function at global scope.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace selvane::engine {

QString schemaText() {
  initSchemaResource();
  QFile file(QStringLiteral(":/schema/callinfo.sql"));
  if (!file.open(QIODevice::ReadOnly)) throw EngineError("The table definitions are missing from the program.");
  return QString::fromUtf8(file.readAll());
}

void createCallinfoFile(const QString& path) {
  if (QFileInfo::exists(path))
    throw EngineError(QStringLiteral("File '%1' already exists; it is left as it is.").arg(path).toStdString());
  const QString schema = schemaText();
  sqlite3* db = nullptr;
  const QByteArray file = path.toUtf8();
  int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema.toUtf8().constData(), nullptr, nullptr, nullptr);
  // The message is taken before sqlite3_close frees the connection; db is null only when SQLite
  // could not allocate a handle.
  const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_close(db);
  if (rc != SQLITE_OK) {
    // Removing the partial file keeps a retry from being refused by the exists check above.
    QFile::remove(path);
    throw EngineError(
        QStringLiteral("Could not create '%1': %2").arg(path, QString::fromStdString(message)).toStdString());
  }
}

}  // namespace selvane::engine
