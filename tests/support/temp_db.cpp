/*
 * Implements TempDatabase: the constructor creates the empty callinfo file, then points the
 * program folder and user-scope native settings at the temporary folder, and the destructor clears
 * the program folder. exec, column and count each open their own plain SQLite connection on the
 * file and close it before returning. SQLite failures become std::runtime_error carrying SQLite's
 * message.
 */
#include "support/temp_db.h"

#include <sqlite3.h>
#include <QDir>
#include <QSettings>
#include <stdexcept>

#include "platform/engine/schema.h"
#include "platform/program_folder.h"

namespace selvane::test {

TempDatabase::TempDatabase() {
  engine::createCallinfoFile(path());
  ProgramFolder::set(folder());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder() + "/settings");
}

TempDatabase::~TempDatabase() { ProgramFolder::set(QString()); }

QString TempDatabase::folder() const { return dir_.path(); }
QString TempDatabase::path() const { return QDir(dir_.path()).filePath("callinfo.mdb"); }

namespace {
sqlite3* openPlain(const QString& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open test database");
  // Waits up to five seconds for another connection's lock instead of failing at once with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db, 5000);
  return db;
}
}  // namespace

void TempDatabase::exec(const QString& sql) const {
  sqlite3* db = openPlain(path());
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
  // The message is copied before sqlite3_free releases it; a null err gives an empty message.
  std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("test SQL failed: " + message);
}

QStringList TempDatabase::column(const QString& sql) const {
  sqlite3* db = openPlain(path());
  sqlite3_stmt* st = nullptr;
  QStringList out;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error("test SQL failed: " + message);
  }
  // Stops at the first result that is not a row, so the rows read so far are returned.
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString(""));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

int TempDatabase::count(const QString& table) const {
  // If no row comes back, value(0) gives an empty string, which toInt turns into 0.
  return column(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).value(0).toInt();
}

}  // namespace selvane::test
