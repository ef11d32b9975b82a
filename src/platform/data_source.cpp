#include "platform/data_source.h"

#include <utility>

#include "platform/data_source_state.h"
#include "platform/handler.h"

namespace selvane {

namespace {

[[noreturn]] void noDatabaseName(const QString& source) {
  throw engine::EngineError(QStringLiteral("Data source '%1' has no database name.").arg(source).toStdString());
}

// Lists a record source as the file stands now, on a job of the file,
// while the user waits and the windows keep painting: a search may read
// millions of rows. Without a job, or should it fail, it is listed here,
// which reports what is wrong and waits for (and asks about) a file
// another program holds.
engine::ViewIds listWhileUserWaits(FileJobs& jobs, QObject* context, engine::Connection& db, const QString& source,
                                   const engine::Params& params) {
  std::optional<engine::ViewIds> listed;
  const FileJobs::JobId job = jobs.submit<engine::ViewIds>(
      FileJobs::Kind::Scan, context, [source, params](engine::Connection& c) { return c.openView(source, params); },
      [&listed](std::optional<engine::ViewIds> ids) { listed = std::move(ids); }, FileJobs::Reads::Now);
  if (job) jobs.finishWhileUserWaits(job);
  if (!listed) listed = db.openView(source, params);
  return std::move(*listed);
}

}  // namespace

DataSource::DataSource(const QString& name, const QString& recordSource, QObject* parent)
    : QObject(parent), d_(std::make_unique<State>()), recordset_(this) {
  setObjectName(name);
  d_->recordSource = recordSource;
}

// The listing aside goes with the data source; the file's jobs go with the
// last data source on the file, joining whatever still runs.
DataSource::~DataSource() {
  if (d_->jobs && d_->asideJob) d_->jobs->cancel(d_->asideJob);
}

QString DataSource::DatabaseName() const { return d_->databaseName; }

void DataSource::setDatabaseName(const QString& path) { d_->databaseName = path; }

QString DataSource::RecordSource() const { return d_->recordSource; }

void DataSource::setRecordSource(const QString& source, const engine::Params& params) {
  d_->recordSource = source;
  d_->params = params;
}

engine::Params DataSource::RecordSourceParams() const { return d_->params; }

void DataSource::setRecordSourceText(const QString& source) { setRecordSource(source); }

engine::Connection& DataSource::connection() {
  State& d = *d_;
  if (!d.connection) {
    if (d.databaseName.isEmpty()) noDatabaseName(objectName());
    useConnection(engine::Connection::open(d.databaseName));
  }
  return *d.connection;
}

void DataSource::useConnection(std::unique_ptr<engine::Connection> db) {
  State& d = *d_;
  if (d.jobs && d.asideJob) d.jobs->cancel(d.asideJob);
  if (d.jobs) disconnect(d.jobs.get(), nullptr, this, nullptr);
  d.jobs = FileJobs::of(db->path());
  connect(d.jobs.get(), &FileJobs::cancelledByWrite, this, &DataSource::asideCancelled);
  d.connection = std::move(db);
  d.columnsByTable.clear();
}

engine::Connection& DataSource::writable() {
  engine::Connection& db = connection();
  d_->jobs->beforeWrite();
  return db;
}

void DataSource::enter(ViewState next, std::optional<engine::ViewIds> listed) {
  State& d = *d_;
  // What was under way for the view that ends here is no longer wanted.
  if (d.state == ViewState::ListingAside) {
    if (d.asideJob) d.jobs->cancel(std::exchange(d.asideJob, 0));
    d.aside.reset();
  }
  if (next != ViewState::ListingAside) ++d.life;
  switch (next) {
    case ViewState::Closed:
    case ViewState::Unlisted:
      // The old rows' memory goes at once.
      d.cursor.clear();
      d.cache.clear();
      d.taken.clear();
      d.synced.reset();
      break;
    case ViewState::ListingAside: {
      const unsigned long long life = d.life;
      d.asideStamp = d.connection->changeStamp();
      d.asideJob = d.jobs->submit<engine::ViewIds>(
          FileJobs::Kind::Listing, this,
          [source = d.viewSource, params = d.viewParams](engine::Connection& db) {
            return db.openView(source, params);
          },
          [this, life](std::optional<engine::ViewIds> ids) {
            if (d_->life != life) return;
            d_->asideJob = 0;
            d_->aside = std::move(ids);
          });
      if (!d.asideJob) return;  // no job: listed at the first reading
      break;
    }
    case ViewState::Listed:
      d.cache.clear();
      d.taken.clear();
      d.table = listed->table;
      d.columns = d.columnsOf(d.table);
      d.wholeTable = listed->wholeTable;
      d.readsClock = listed->readsClock;
      d.synced = d.connection->changeStamp();
      d.cursor.reset(std::move(listed->ids));
      break;
  }
  d.state = next;
}

// Hidden views are listed aside once the step that opened them is over:
// a view that the same step replaces costs no listing.
void DataSource::listAsideLater() {
  QMetaObject::invokeMethod(
      this,
      [this, life = d_->life] {
        // Kept, not dropped, while handlers are held (a step waits for a
        // search): the listing starts once they are released.
        deliverWhenFree(this, [this, life] {
          if (d_->life == life && d_->state == ViewState::Unlisted) enter(ViewState::ListingAside);
        });
      },
      Qt::QueuedConnection);
}

void DataSource::asideCancelled() {
  State& d = *d_;
  if (d.state != ViewState::ListingAside || d.asideJob || d.aside) return;
  enter(ViewState::Unlisted);
  listAsideLater();
}

// The listing aside stands in for listing the view now while the file is
// unchanged since it was asked for.
std::optional<engine::ViewIds> DataSource::takeAside() {
  State& d = *d_;
  if (d.state != ViewState::ListingAside) return std::nullopt;
  // The listing under way may have millions of rows still to read.
  if (d.asideJob) d.jobs->finishWhileUserWaits(d.asideJob);
  std::optional<engine::ViewIds> listed = std::exchange(d.aside, std::nullopt);
  if (!listed || listed->readsClock || d.connection->changeStamp() != d.asideStamp) return std::nullopt;
  return listed;
}

DataSource::State& DataSource::view() {
  State& d = *d_;
  if (d.unlisted()) {
    const std::optional<long long> current = std::exchange(d.currentWhenListed, std::nullopt);
    std::optional<engine::ViewIds> listed = takeAside();
    if (!listed) {
      enter(ViewState::Unlisted);  // the old listing's memory first
      listed = listWhileUserWaits(*d.jobs, this, *d.connection, d.viewSource, d.viewParams);
    }
    enter(ViewState::Listed, std::move(listed));
    if (current) {
      const long long index = d.cursor.indexOf(*current);
      if (index >= 0) d.cursor.moveTo(index);
    }
    viewInstalled();
  }
  return d;
}

void DataSource::completeView() { view(); }

void DataSource::viewInstalled() {
  showCurrentRow();
  emit viewReset();
  emit currentChanged(recordset_.currentIndex());
}

void DataSource::ownWriteDone(bool viewStillWhole) {
  State& d = *d_;
  if (!d.listed()) return;
  if (viewStillWhole && d.wholeTable && d.synced) d.synced = d.connection->changeStamp();
  else d.synced.reset();
}

// Checks the record source before anything changes; a bad keyword puts
// back the record source of the view in force and goes on up.
void DataSource::checkRecordSource(engine::Connection& db) {
  State& d = *d_;
  try {
    db.checkView(d.recordSource, d.params);
  } catch (const engine::PatternError&) {
    if (d.open()) {
      d.recordSource = d.viewSource;
      d.params = d.viewParams;
    }
    throw;
  }
}

// Takes the checked record source as the view, to be listed when first read.
void DataSource::listLater(engine::Connection& db) {
  State& d = *d_;
  d.viewSource = d.recordSource;
  d.viewParams = d.params;
  d.table = db.viewTable(d.viewSource);
  d.columns = d.columnsOf(d.table);
  d.currentWhenListed.reset();
  enter(ViewState::Unlisted);
}

void DataSource::Refresh() {
  State& d = *d_;
  // A new file is opened beside the old one, so that a failure leaves the
  // data source as it was.
  std::unique_ptr<engine::Connection> reopened;
  if (d.connection && d.connection->path() != d.databaseName) {
    if (d.databaseName.isEmpty()) noDatabaseName(objectName());
    reopened = engine::Connection::open(d.databaseName);
  }
  engine::Connection& db = reopened ? *reopened : connection();
  checkRecordSource(db);

  // A view nobody has read yet stays so: it is listed when first read, with
  // what the file then holds, as listing it now would show it then.
  if (!reopened && d.unlisted()) {
    d.currentWhenListed.reset();
    if (d.recordSource != d.viewSource || d.params != d.viewParams) listLater(db);
    return;
  }

  // The same record source over a file nobody changed since it was listed
  // yields the same rows: they are taken as they stand.
  const bool unchanged = !reopened && d.listed() && !d.readsClock && d.synced && d.recordSource == d.viewSource &&
                         d.params == d.viewParams && db.changeStamp() == *d.synced;
  if (unchanged) {
    for (long long id : d.taken) d.cursor.append(id, false);
    d.taken.clear();
    d.cursor.moveTo(d.cursor.count() > 0 ? 0 : -1);
    d.cache.clear();
    viewInstalled();
    return;
  }

  const QString oldSource = d.viewSource;
  const engine::Params oldParams = d.viewParams;
  const bool wasOpen = d.open();
  if (reopened) useConnection(std::move(reopened));
  d.viewSource = d.recordSource;
  d.viewParams = d.params;
  try {
    // The old rows stay on show while the new ones are listed.
    const engine::ChangeStamp before = d.connection->changeStamp();
    engine::ViewIds listed = listWhileUserWaits(*d.jobs, this, *d.connection, d.viewSource, d.viewParams);
    enter(ViewState::Unlisted);
    enter(ViewState::Listed, std::move(listed));
    // Another program wrote while the rows were listed: they may be of the
    // file before its write, so the next refresh lists them again.
    if (d.synced != before) d.synced.reset();
  } catch (const engine::EngineError& e) {
    // Should the old list be gone already, the old record source is run
    // again, so that the view stays what it was.
    if (!wasOpen) {
      enter(ViewState::Closed);
      throw;
    }
    d.viewSource = oldSource;
    d.viewParams = oldParams;
    if (dynamic_cast<const engine::PatternError*>(&e)) {
      d.recordSource = oldSource;
      d.params = oldParams;
    }
    // A file another program holds has been waited for and asked about
    // already: running the old view now would only wait and ask again.
    if (dynamic_cast<const engine::FileBusyError*>(&e)) throw;
    try {
      view();
    } catch (const engine::EngineError&) {
      // Tried again at the next read.
    }
    throw;
  }
  viewInstalled();
}

void DataSource::open() {
  if (d_->databaseName.isEmpty()) return;
  if (d_->open() && d_->connection && d_->connection->path() == d_->databaseName) {
    view();
    return;
  }
  Refresh();
}

void DataSource::openForLater() {
  State& d = *d_;
  if (d.databaseName.isEmpty()) return;
  if (d.open() && d.connection && d.connection->path() == d.databaseName) return;
  if (d.connection && d.connection->path() != d.databaseName) {
    // Another file: opened at once, as a refresh would.
    Refresh();
    return;
  }
  engine::Connection& db = connection();
  checkRecordSource(db);
  listLater(db);
  listAsideLater();
}

void DataSource::refreshForLater() {
  State& d = *d_;
  // A pending row or another file: everything a refresh does, at once.
  if (d.pending.pending() || !d.connection || d.connection->path() != d.databaseName) {
    Refresh();
    return;
  }
  engine::Connection& db = *d.connection;
  checkRecordSource(db);
  listLater(db);
  // Whatever shows the view learns that it has no rows listed for now.
  emit viewReset();
  emit currentChanged(-1);
}

bool DataSource::viewHoldsRows() {
  State& d = *d_;
  if (d.unlisted()) return d.connection->viewHasRows(d.viewSource, d.viewParams);
  return recordset_.RecordCount() > 0;
}

void DataSource::askViewHoldsRows(QObject* asker, std::function<void(bool)> answered) {
  State& d = *d_;
  connection();
  FileJobs::JobId job = 0;
  if (d.unlisted()) {
    // Asked of the file as it stands now; should the job fail, asked again
    // here, which reports what is wrong.
    job = d.jobs->submit<bool>(
        FileJobs::Kind::Question, asker,
        [source = d.viewSource, params = d.viewParams](engine::Connection& db) {
          return db.viewHasRows(source, params);
        },
        [self = QPointer<DataSource>(this), answered](std::optional<bool> holds) {
          if (!holds && self) holds = self->viewHoldsRows();
          if (holds) answered(*holds);
        },
        FileJobs::Reads::Now);
  }
  if (job) return;
  // Listed already, or not to be put off the event loop (another program
  // holds the file): asked here, where the user can be asked.
  d.jobs->deliverAfterQuestionsOf(asker, [answered, holds = viewHoldsRows()] { answered(holds); });
}

bool DataSource::isOpen() const { return d_->open(); }

Recordset& DataSource::recordset() { return recordset_; }
const Recordset& DataSource::recordset() const { return recordset_; }

int DataSource::Execute(const QString& statement, const engine::Params& params) {
  State& d = *d_;
  engine::Connection& db = writable();
  const bool inSync = d.listed() && d.wholeTable && d.synced && db.changeStamp() == *d.synced;
  const int changed = db.execute(statement, params);
  d.cache.clear();
  if (inSync) {
    // A row inserted into the whole table this view shows is taken into it
    // at the next refresh without listing the table again.
    const std::optional<engine::Connection::Inserted> added = db.lastInserted();
    const long long last = d.cursor.count() > 0 ? d.cursor.idAt(d.cursor.count() - 1) : -1;
    const long long lastTaken = d.taken.empty() ? last : d.taken.back();
    if (added && d.sameTable(added->table) && added->rowid > lastTaken) {
      d.taken.push_back(added->rowid);
      d.synced = db.changeStamp();
    } else if (changed > 0) {
      d.synced.reset();
    }
  }
  return changed;
}

void DataSource::bind(BoundControl* control) {
  if (!control) return;
  for (const State::Bound& b : d_->bound)
    if (b.control == control) return;
  QObject* object = dynamic_cast<QObject*>(control);
  d_->bound.push_back({control, QPointer<QObject>(object), object != nullptr});
  if (d_->pending.kind() == PendingRow::Kind::Add) {
    control->showBoundValue(d_->pending.newRowValue(control->boundField()));
    control->clearBoundTextChanged();
  } else if (!d_->pending.pending() && d_->open()) {
    control->showBoundValue(recordset_.field(control->boundField()));
    control->clearBoundTextChanged();
  }
}

void DataSource::unbind(BoundControl* control) {
  std::erase_if(d_->bound, [control](const State::Bound& b) { return b.control == control; });
}

void DataSource::showCurrentRow() {
  if (d_->pending.pending()) return;
  if (!d_->listed()) return;
  const std::vector<BoundControl*> controls = d_->liveControls();
  if (controls.empty()) return;
  std::optional<QStringList> row;
  if (d_->cursor.hasCurrent()) row = d_->read(d_->cursor.currentId());
  for (BoundControl* c : controls) {
    const int column = indexOfField(d_->columns, c->boundField());
    c->showBoundValue(row && column >= 0 ? row->value(column) : QString());
    c->clearBoundTextChanged();
  }
}

void DataSource::moved() {
  showCurrentRow();
  emit currentChanged(recordset_.currentIndex());
}

int DataSource::recordCountProperty() const { return recordset_.RecordCount(); }
bool DataSource::bofProperty() const { return recordset_.BOF(); }
bool DataSource::eofProperty() const { return recordset_.atEOF(); }

}  // namespace selvane
