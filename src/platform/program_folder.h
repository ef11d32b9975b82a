#pragma once
#include <QString>

namespace selvane {

// The folder of the program's executable, where callinfo.mdb lives.
class ProgramFolder {
 public:
  static QString path();
  // Points the program at another folder (tests use a temporary one).
  static void set(const QString& folder);
  // The database path every load step gives its data sources.
  static QString databasePath();
};

}  // namespace selvane
