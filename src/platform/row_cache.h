#pragma once
#include <QHash>
#include <QStringList>

namespace selvane {

// The rows a window shows at once (a grid page, the current row), read
// once and kept by row id, so that repainting and scrolling back and forth
// by a few pages do not read the file again. When full it is dropped whole:
// simple, and a page is read again in one go.
class RowCache {
 public:
  explicit RowCache(int capacity = 512) : capacity_(capacity) {}

  const QStringList* find(long long id) const;
  void put(long long id, const QStringList& row);
  void drop(long long id);
  void clear();
  int size() const { return int(rows_.size()); }

 private:
  int capacity_;
  QHash<long long, QStringList> rows_;
};

}  // namespace selvane
