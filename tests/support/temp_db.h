#pragma once
#include <QString>
#include <QTemporaryDir>

namespace selvane::test {

// A temporary program folder holding a new, empty callinfo.mdb, with the
// program and the settings store pointed at it for the life of the object.
class TempDatabase {
 public:
  TempDatabase();
  ~TempDatabase();
  QString folder() const;
  QString path() const;  // the callinfo.mdb inside it
  // Runs plain SQLite statements on the file (to seed or inspect it).
  void exec(const QString& sql) const;
  // First column of a plain SQLite query, one text per row ("" for NULL).
  QStringList column(const QString& sql) const;
  // Number of rows of a table.
  int count(const QString& table) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace selvane::test
