/*
 * Gives the executable's directory unless set() named another folder; an empty name restores it,
 * and the database path follows whichever folder is current.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace selvane {

namespace {
QString& overridden() {
  static QString folder;
  return folder;
}
}  // namespace

QString ProgramFolder::path() { return overridden().isEmpty() ? QCoreApplication::applicationDirPath() : overridden(); }

void ProgramFolder::set(const QString& folder) { overridden() = folder; }

QString ProgramFolder::databasePath() { return QDir(path()).filePath(QStringLiteral("callinfo.mdb")); }

}  // namespace selvane
