#include "platform/engine/table_extents.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <utility>

namespace selvane::engine {

namespace {

struct Registry {
  std::mutex lock;
  std::map<std::pair<unsigned long long, unsigned long long>, std::weak_ptr<TableExtents>> files;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

std::optional<TableExtents::Identity> TableExtents::identityOf(const QString& path) {
  struct stat info {};
  if (::stat(path.toUtf8().constData(), &info) != 0) return std::nullopt;
  return Identity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

std::shared_ptr<TableExtents> TableExtents::of(const QString& path) {
  const std::optional<Identity> identity = identityOf(path);
  if (!identity) return nullptr;
  Registry& r = registry();
  const std::lock_guard guard(r.lock);
  // operator[] adds an empty slot for a new identity; an expired slot is refilled below.
  std::weak_ptr<TableExtents>& slot = r.files[{identity->device, identity->inode}];
  std::shared_ptr<TableExtents> extents = slot.lock();
  if (!extents) {
    // The constructor is private, so make_shared cannot reach it.
    extents.reset(new TableExtents(path, *identity));
    slot = extents;
  }
  return extents;
}

TableExtents::TableExtents(QString path, Identity identity) : path_(std::move(path)), identity_(identity) {}

TableExtents::~TableExtents() {
  sqlite3_close_v2(watcher_);
  Registry& r = registry();
  const std::lock_guard guard(r.lock);
  const auto it = r.files.find({identity_.device, identity_.inode});
  // The slot is erased only if still expired, since of() may have refilled it with a new object
  // between this one's last release and this lock.
  if (it != r.files.end() && it->second.expired()) r.files.erase(it);
}

std::optional<long long> TableExtents::version() {
  const std::lock_guard guard(lock_);
  if (watcherFailed_) return std::nullopt;
  if (!watcher_) {
    // Opened once, and used only if it is the file the connections have.
    if (sqlite3_open_v2(path_.toUtf8().constData(), &watcher_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        identityOf(path_) != identity_) {
      sqlite3_close_v2(std::exchange(watcher_, nullptr));
      watcherFailed_ = true;
      return std::nullopt;
    }
  }
  sqlite3_stmt* st = nullptr;
  std::optional<long long> version;
  // A failed prepare or step, such as a busy file, gives nullopt for this call only.
  if (sqlite3_prepare_v2(watcher_, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    version = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return version;
}

std::optional<TableExtent> TableExtents::find(const QString& table, long long version) {
  const std::lock_guard guard(lock_);
  const auto it = kept_.constFind(table);
  if (it == kept_.constEnd() || it->version != version) return std::nullopt;
  return it->extent;
}

void TableExtents::keep(const QString& table, long long version, const TableExtent& extent) {
  const std::lock_guard guard(lock_);
  // insert replaces the table's earlier entry, so only the latest kept version is held.
  kept_.insert(table, Kept{version, extent});
}

}  // namespace selvane::engine
