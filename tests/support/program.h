#pragma once
#include <memory>

#include "support/temp_db.h"

#include <QStringList>

namespace selvane {
class DataSource;
class frmSelvane;
}  // namespace selvane

namespace selvane::test {

// The program started on a fresh callinfo.mdb in a temporary folder:
// seed the file and the settings first (seed(), setting()), then start(),
// which clicks "&OK" on the start window as a user would. Ends the program
// and closes every window when it goes.
class Program {
 public:
  Program();
  ~Program();

  TempDatabase& db() { return db_; }
  // Writes a setting under "startup" before start.
  void setting(const QString& key, const QString& value);
  // Reads a setting as the store holds it (nullopt-like "<absent>" when absent).
  QString storedSetting(const QString& key) const;

  frmSelvane& start();
  frmSelvane& main();

 private:
  TempDatabase db_;
};

// One field of every row of a data source's view, sorted (this moves the
// view's position).
QStringList sortedFieldOfView(DataSource& source, const QString& field);

}  // namespace selvane::test
