#pragma once
// What a data source holds: its connection, its view with the view's
// cursor, and the row pending. Shared by the data source and its
// recordset; nothing else includes it.
#include <QHash>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bound_control.h"
#include "platform/data_source.h"
#include "platform/file_jobs.h"
#include "platform/pending_row.h"
#include "platform/row_cache.h"
#include "platform/view_cursor.h"

namespace selvane {

// Every state a view is in. Only DataSource::enter() changes it.
//
//   Closed        no view yet (or the first one failed)
//   Unlisted      the file is open and the record source checked; the rows
//                 are listed at the first reading
//   ListingAside  the same, while a job of the file lists the rows
//                 meanwhile; its listing stands in for the first reading's
//                 while the file is unchanged since the job was asked for
//   Listed        the rows stand
//
//   Closed -> Unlisted         opened for later
//   Closed|any -> Listed       listed (refresh, first reading)
//   Unlisted -> ListingAside   the event loop is back and nobody replaced it
//   ListingAside -> Unlisted   a write cancelled the listing
//   Listed|Unlisted|ListingAside -> Unlisted   run again, to be read later
//   any -> Closed              the first listing failed
enum class ViewState { Closed, Unlisted, ListingAside, Listed };

struct DataSource::State {
  QString databaseName;
  QString recordSource;
  engine::Params params;
  std::unique_ptr<engine::Connection> connection;
  std::shared_ptr<FileJobs> jobs;

  ViewState state = ViewState::Closed;
  // Counts the views: a deferred start or a result meant for an earlier
  // one is dropped by its number.
  unsigned long long life = 0;
  // The record source that made the view in force: a keyword that is no
  // pattern puts it back, so that the next refresh runs it again.
  QString viewSource;
  engine::Params viewParams;
  QString table;
  QStringList columns;
  ViewCursor cursor;

  // What is known of the view against the file: while the file's stamp is
  // still `synced` (and the record source does not read the clock), running
  // the record source again would list the same rows, plus the ones the
  // data source's own statements inserted into a whole table (`taken`).
  bool wholeTable = false;
  bool readsClock = false;
  // A row added to a view not listed yet: current once the view is listed.
  std::optional<long long> currentWhenListed;
  std::optional<engine::ChangeStamp> synced;
  std::vector<long long> taken;

  // The listing aside: its job, the file's stamp when it was asked for,
  // and its result once delivered.
  FileJobs::JobId asideJob = 0;
  engine::ChangeStamp asideStamp;
  std::optional<engine::ViewIds> aside;

  PendingRow pending;

  struct Bound {
    BoundControl* control;
    QPointer<QObject> alive;  // controls are widgets; a dead one is skipped
    bool isObject;
  };
  std::vector<Bound> bound;

  mutable RowCache cache;
  QHash<QString, QStringList> columnsByTable;

  bool open() const { return state != ViewState::Closed; }
  bool listed() const { return state == ViewState::Listed; }
  bool unlisted() const { return state == ViewState::Unlisted || state == ViewState::ListingAside; }

  std::optional<QStringList> read(long long id) const {
    if (const QStringList* row = cache.find(id)) return *row;
    std::optional<QStringList> row = connection->readRow(table, id);
    if (row) cache.put(id, *row);
    return row;
  }

  QStringList columnsOf(const QString& name) {
    auto it = columnsByTable.constFind(name);
    if (it != columnsByTable.cend()) return it.value();
    const QStringList cols = connection->columns(name);
    columnsByTable.insert(name, cols);
    return cols;
  }

  bool sameTable(const QString& other) const { return table.compare(other, Qt::CaseInsensitive) == 0; }

  std::vector<BoundControl*> liveControls() {
    std::erase_if(bound, [](const Bound& b) { return b.isObject && b.alive.isNull(); });
    std::vector<BoundControl*> out;
    out.reserve(bound.size());
    for (const Bound& b : bound) out.push_back(b.control);
    return out;
  }
};

}  // namespace selvane
