#pragma once
#include <QProcess>
#include <QString>

namespace selvane::test {

// Another program holding callinfo.mdb: the stock sqlite3 tool inside
// BEGIN EXCLUSIVE, from the constructor until release() (or the end of the
// object). Nothing else can read or write the file meanwhile.
class OutsideLock {
 public:
  explicit OutsideLock(const QString& path);
  ~OutsideLock();
  OutsideLock(const OutsideLock&) = delete;
  OutsideLock& operator=(const OutsideLock&) = delete;

  bool held() const { return held_; }
  void release();

 private:
  QProcess tool_;
  bool held_ = false;
};

// Makes a file with the stock sqlite3 tool from SQL text (true on success).
bool makeWithSqliteTool(const QString& path, const QString& sql);

}  // namespace selvane::test
