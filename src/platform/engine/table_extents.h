#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;

namespace selvane::engine {

// How many rows a table holds, and its first and last row id.
struct TableExtent {
  long long count = 0;
  long long first = 0;
  long long last = -1;
};

// The whole-table extents of one file, shared by every connection of the
// program to it, so that a count outlives the connection (and the window)
// that made it: counting ten million rows reads every page of the table.
// Each extent is kept with the file's version, read on a connection of its
// own that only watches: any commit by anyone else (this program's other
// connections, another program) makes a new version, so an extent is used
// only while the file is as it was when it was counted.
//
// A file is known by its device and inode while some connection of the
// program has it open; when the last one closes, what was kept goes, so a
// new file that reuses the inode starts afresh. Every call is safe from any
// thread.
class TableExtents {
 public:
  // The shared extents of the file a connection just opened at path, or
  // nullptr when the file cannot be told apart (it cannot be stat'ed).
  static std::shared_ptr<TableExtents> of(const QString& path);
  ~TableExtents();
  TableExtents(const TableExtents&) = delete;
  TableExtents& operator=(const TableExtents&) = delete;

  // The file's version now; nullopt when it cannot be read at once
  // (another program is writing it, or it is no longer the same file).
  std::optional<long long> version();
  // The extent kept for this version, if any.
  std::optional<TableExtent> find(const QString& table, long long version);
  // Keeps an extent counted while the file stood at this version.
  void keep(const QString& table, long long version, const TableExtent& extent);

 private:
  struct Identity {
    unsigned long long device = 0, inode = 0;
    bool operator==(const Identity&) const = default;
  };
  TableExtents(QString path, Identity identity);
  static std::optional<Identity> identityOf(const QString& path);

  QString path_;
  Identity identity_;
  std::mutex lock_;
  sqlite3* watcher_ = nullptr;
  bool watcherFailed_ = false;
  struct Kept {
    long long version;
    TableExtent extent;
  };
  QHash<QString, Kept> kept_;
};

}  // namespace selvane::engine
