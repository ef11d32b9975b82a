#include "platform/data_source.h"

#include <QHash>
#include <algorithm>
#include <utility>

#include "platform/bound_control.h"
#include "platform/engine/view_probe.h"
#include "platform/handler.h"
#include "platform/pending_row.h"
#include "platform/row_cache.h"
#include "platform/view_cursor.h"

namespace selvane {

namespace {

[[noreturn]] void noDatabaseName(const QString& source) {
  throw engine::EngineError(QStringLiteral("Data source '%1' has no database name.").arg(source).toStdString());
}

}  // namespace

struct DataSource::State {
  QString databaseName;
  QString recordSource;
  engine::Params params;
  std::unique_ptr<engine::Connection> connection;

  // Closed: no view yet. Later: the file is open and the record source
  // checked, the rows are listed at the first read. Listed: the view stands.
  enum class View { Closed, Later, Listed };
  View view = View::Closed;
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

  PendingRow pending;

  struct Bound {
    BoundControl* control;
    QPointer<QObject> alive;  // controls are widgets; a dead one is skipped
    bool isObject;
  };
  std::vector<Bound> bound;

  mutable RowCache cache;
  QHash<QString, QStringList> columnsByTable;

  // The question of askViewHoldsRows still open: its number, whom to tell,
  // and its answer when known at once (a listed view) or whether the probe
  // took it.
  struct Question {
    unsigned long long number = 0;
    std::function<void(bool)> answered;
    std::optional<bool> known;
    bool probed = false;
  } question;
  std::unique_ptr<engine::ViewProbe> probe;
  // A view opened for later is listed meanwhile on the probe's thread; the
  // listing stands in for listing it at its first reading while the file
  // is unchanged since it was asked for (`stamp`) and the view the same.
  struct Aside {
    bool asked = false;
    engine::ChangeStamp stamp;
    QString source;
    engine::Params params;
  } aside;

  engine::ViewProbe& probeOf(const engine::Connection& db) {
    if (!probe || probe->path() != db.path()) probe = std::make_unique<engine::ViewProbe>(db.path());
    return *probe;
  }

  void listAside(engine::Connection& db) {
    aside = Aside{true, db.changeStamp(), viewSource, viewParams};
    probeOf(db).askListing(viewSource, viewParams);
  }

  std::optional<engine::ViewIds> takeListingAside() {
    if (!std::exchange(aside.asked, false)) return std::nullopt;
    std::optional<engine::ViewIds> listed = probe->takeListing();
    if (!listed || listed->readsClock || aside.source != viewSource || aside.params != viewParams ||
        connection->changeStamp() != aside.stamp)
      return std::nullopt;
    return listed;
  }

  bool open() const { return view != View::Closed; }

  // Checks the record source before anything changes; a bad keyword puts
  // back the record source of the view in force and goes on up.
  void checkRecordSource(engine::Connection& db) {
    try {
      db.checkView(recordSource, params);
    } catch (const engine::PatternError&) {
      if (open()) {
        recordSource = viewSource;
        params = viewParams;
      }
      throw;
    }
  }

  // Takes the checked record source as the view, to be listed when first read.
  void listLater(engine::Connection& db) {
    viewSource = recordSource;
    viewParams = params;
    table = db.viewTable(viewSource);
    columns = columnsOf(table);
    cursor.clear();
    cache.clear();
    taken.clear();
    synced.reset();
    currentWhenListed.reset();
    view = View::Later;
  }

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

// ---------------------------------------------------------------------------
// Recordset: the view's reading, moving and writing, on the data source's
// cursor, pending row and row cache.

bool Recordset::BOF() const { return owner_->view().cursor.bof(); }

bool Recordset::atEOF() const { return owner_->view().cursor.eof(); }

int Recordset::RecordCount() const { return static_cast<int>(owner_->view().cursor.count()); }

int Recordset::listedCount() const {
  const auto& d = *owner_->d_;
  return d.view == DataSource::State::View::Listed ? static_cast<int>(d.cursor.count()) : 0;
}

int Recordset::currentIndex() const { return static_cast<int>(owner_->view().cursor.currentIndex()); }

bool Recordset::hasCurrentRow() const { return owner_->view().cursor.hasCurrent(); }

void Recordset::MoveFirst() {
  if (owner_->view().cursor.moveFirst()) owner_->moved();
}

void Recordset::MoveLast() {
  if (owner_->view().cursor.moveLast()) owner_->moved();
}

void Recordset::MoveNext() {
  if (owner_->view().cursor.moveNext()) owner_->moved();
}

void Recordset::MovePrevious() {
  if (owner_->view().cursor.movePrevious()) owner_->moved();
}

void Recordset::moveTo(int index) {
  owner_->view().cursor.moveTo(index);
  owner_->moved();
}

void Recordset::AddNew() {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (!d.open()) o->open();
  if (!d.open()) o->Refresh();  // no name yet: the engine says so
  // A new row needs its table, not the rows listed. It starts with the
  // table's own values for a new row (its defaults), and the bound fields
  // show them.
  d.pending.startAdd(d.table, d.columns, o->connection().newRowValues(d.table));
  for (BoundControl* c : d.liveControls()) {
    c->showBoundValue(d.pending.newRowValue(c->boundField()));
    c->clearBoundTextChanged();
  }
}

void Recordset::Edit() {
  auto& d = owner_->view();
  if (!d.cursor.hasCurrent()) return;
  d.pending.startEdit(d.table, d.columns, d.cursor.currentId());
}

bool Recordset::editPending() const { return owner_->d_->pending.pending(); }

bool Recordset::addPending() const { return owner_->d_->pending.kind() == PendingRow::Kind::Add; }

void Recordset::Update() {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (!d.pending.pending()) return;

  FieldValues values(d.pending.columns());
  // A row in edit takes only what was changed in its fields: a field left
  // alone keeps its stored text exactly, whatever the box made of it (a
  // length limit, line ends).
  const bool adding = d.pending.kind() == PendingRow::Kind::Add;
  for (BoundControl* c : d.liveControls())
    if (adding || c->boundTextChanged()) values.set(c->boundField(), c->boundText(), true);
  d.pending.addSetValuesTo(values);

  const PendingRow::Kind kind = d.pending.kind();
  const QString table = d.pending.table();
  const long long editId = d.pending.editId();
  engine::Connection& db = o->connection();

  if (kind == PendingRow::Kind::Add) {
    const bool intoView = d.open() && d.sameTable(table);
    const long long id = db.insertRow(table, values.fields(), values.values());
    d.pending.drop();
    if (intoView && d.view == DataSource::State::View::Later) {
      // Nobody has read the view yet: the listing will hold the new row,
      // and nothing shows it until then.
      d.currentWhenListed = id;
      return;
    }
    if (intoView) {
      d.cursor.append(id, true);
      o->ownWriteDone(true);
      emit o->rowAppended(static_cast<int>(d.cursor.currentIndex()));
    } else {
      o->ownWriteDone(false);
    }
    o->moved();
    return;
  }

  // Edit: the row keeps its identity whatever the view did meanwhile; a
  // row deleted meanwhile has nothing left to change.
  d.pending.drop();
  if (db.readRow(table, editId)) {
    db.updateRow(table, editId, values.fields(), values.values());
    if (d.sameTable(table)) {
      d.cache.drop(editId);
      o->ownWriteDone(true);
      if (d.view == DataSource::State::View::Listed) {
        const long long index = d.cursor.indexOf(editId);
        if (index >= 0) emit o->rowChanged(static_cast<int>(index));
      }
    } else {
      o->ownWriteDone(false);
    }
  }
  o->showCurrentRow();
}

void Recordset::Delete() {
  DataSource* o = owner_;
  auto& d = o->view();
  if (!d.cursor.hasCurrent()) return;
  const long long id = d.cursor.currentId();
  o->connection().deleteRow(d.table, id);
  d.cache.drop(id);
  const long long index = d.cursor.removeCurrent();
  o->ownWriteDone(true);
  emit o->rowRemoved(static_cast<int>(index));
  emit o->currentChanged(-1);
}

QString Recordset::field(const QString& name) const {
  auto& d = *owner_->d_;
  if (d.pending.pending()) {
    if (std::optional<QString> set = d.pending.valueSet(name)) return *set;
    if (d.pending.kind() == PendingRow::Kind::Add) return d.pending.newRowValue(name);
    const int column = indexOfField(d.pending.columns(), name);
    if (column < 0) return QString();
    const std::optional<QStringList> row = d.connection->readRow(d.pending.table(), d.pending.editId());
    return row ? row->value(column) : QString();
  }
  owner_->view();
  if (!d.cursor.hasCurrent()) return QString();
  const int column = indexOfField(d.columns, name);
  if (column < 0) return QString();
  const std::optional<QStringList> row = d.read(d.cursor.currentId());
  return row ? row->value(column) : QString();
}

void Recordset::setField(const QString& name, const QString& value) { owner_->d_->pending.set(name, value); }

std::optional<QStringList> Recordset::rowAt(int index) const {
  const auto& d = *owner_->d_;
  if (d.view != DataSource::State::View::Listed || index < 0 || index >= d.cursor.count()) return std::nullopt;
  return d.read(d.cursor.idAt(index));
}

QStringList Recordset::columns() const { return owner_->d_->columns; }

void Recordset::updateRowAt(int index, const QString& field, const QString& value) {
  DataSource* o = owner_;
  auto& d = o->view();
  if (index < 0 || index >= d.cursor.count()) return;
  const long long id = d.cursor.idAt(index);
  FieldValues values(d.columns);
  values.set(field, value, false);
  o->connection().updateRow(d.table, id, values.fields(), values.values());
  d.cache.drop(id);
  o->ownWriteDone(true);
  emit o->rowChanged(index);
  if (index == currentIndex()) o->showCurrentRow();
}

int Recordset::appendRow(const QString& field, const QString& value) {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (!d.open()) return -1;
  o->view();
  FieldValues values(d.columns);
  values.set(field, value, false);
  const long long id = o->connection().insertRow(d.table, values.fields(), values.values());
  d.cursor.append(id, false);
  o->ownWriteDone(true);
  const int index = static_cast<int>(d.cursor.count() - 1);
  emit o->rowAppended(index);
  return index;
}

void Recordset::deleteRowAt(int index) {
  DataSource* o = owner_;
  auto& d = o->view();
  if (index < 0 || index >= d.cursor.count()) return;
  const long long id = d.cursor.idAt(index);
  o->connection().deleteRow(d.table, id);
  d.cache.drop(id);
  // The grid's own delete leaves the row that took the deleted one's place
  // current (the new last row when the last one went).
  const bool wasCurrent = d.cursor.removeAt(index);
  o->ownWriteDone(true);
  emit o->rowRemoved(index);
  if (wasCurrent) o->moved();
}

// ---------------------------------------------------------------------------
// DataSource

DataSource::DataSource(const QString& name, const QString& recordSource, QObject* parent)
    : QObject(parent), d_(std::make_unique<State>()), recordset_(this) {
  setObjectName(name);
  d_->recordSource = recordSource;
}

// The probe's thread may still be about to post its answer to this object:
// it is waited for before the object goes, and the answer is dropped.
DataSource::~DataSource() { d_->probe.reset(); }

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
  if (!d_->connection) {
    if (d_->databaseName.isEmpty()) noDatabaseName(objectName());
    d_->connection = engine::Connection::open(d_->databaseName);
  }
  return *d_->connection;
}

DataSource::State& DataSource::view() {
  State& d = *d_;
  if (d.view == State::View::Later) {
    const std::optional<long long> current = std::exchange(d.currentWhenListed, std::nullopt);
    if (std::optional<engine::ViewIds> listed = d.takeListingAside()) installListing(*d.connection, std::move(*listed));
    else listView(*d.connection);
    if (current) {
      const long long index = d.cursor.indexOf(*current);
      if (index >= 0) d.cursor.moveTo(index);
    }
    viewInstalled();
  }
  return d;
}

void DataSource::completeView() { view(); }

// Lists the view in force, giving the old list's memory back first.
void DataSource::listView(engine::Connection& db) {
  State& d = *d_;
  d.aside.asked = false;
  d.cursor.clear();
  d.cache.clear();
  d.taken.clear();
  d.synced.reset();
  installListing(db, db.openView(d.viewSource, d.viewParams));
}

void DataSource::installListing(engine::Connection& db, engine::ViewIds listed) {
  State& d = *d_;
  d.table = listed.table;
  d.columns = d.columnsOf(d.table);
  d.wholeTable = listed.wholeTable;
  d.readsClock = listed.readsClock;
  d.synced = db.changeStamp();
  d.cursor.reset(std::move(listed.ids));
  d.view = State::View::Listed;
}

void DataSource::viewInstalled() {
  showCurrentRow();
  emit viewReset();
  emit currentChanged(recordset_.currentIndex());
}

void DataSource::ownWriteDone(bool viewStillWhole) {
  State& d = *d_;
  if (d.view != State::View::Listed) return;
  if (viewStillWhole && d.wholeTable && d.synced) d.synced = d.connection->changeStamp();
  else d.synced.reset();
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
  d.checkRecordSource(db);

  d.currentWhenListed.reset();
  // A view nobody has read yet stays so: it is listed when first read, with
  // what the file then holds, as listing it now would show it then.
  if (!reopened && d.view == State::View::Later) {
    d.listLater(db);
    return;
  }

  // The same record source over a file nobody changed since it was listed
  // yields the same rows: they are taken as they stand.
  const bool unchanged = !reopened && d.view == State::View::Listed && !d.readsClock && d.synced &&
                         d.recordSource == d.viewSource && d.params == d.viewParams && db.changeStamp() == *d.synced;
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
  if (reopened) {
    d.connection = std::move(reopened);
    d.columnsByTable.clear();
  }
  d.viewSource = d.recordSource;
  d.viewParams = d.params;
  try {
    listView(*d.connection);
  } catch (const engine::EngineError& e) {
    // The old list is gone already: the old record source is run again,
    // so that the view stays what it was.
    if (!wasOpen) {
      d.view = State::View::Closed;
      throw;
    }
    d.viewSource = oldSource;
    d.viewParams = oldParams;
    if (dynamic_cast<const engine::PatternError*>(&e)) {
      d.recordSource = oldSource;
      d.params = oldParams;
    }
    d.view = State::View::Later;
    // A file another program holds has been waited for and asked about
    // already: running the old view now would only wait and ask again.
    if (dynamic_cast<const engine::FileBusyError*>(&e)) throw;
    try {
      view();
    } catch (const engine::EngineError&) {
      d.view = State::View::Later;  // tried again at the next read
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
  d.checkRecordSource(db);
  d.listLater(db);
  d.listAside(db);
}

void DataSource::refreshForLater() {
  State& d = *d_;
  // A pending row or another file: everything a refresh does, at once.
  if (d.pending.pending() || !d.connection || d.connection->path() != d.databaseName) {
    Refresh();
    return;
  }
  engine::Connection& db = *d.connection;
  d.checkRecordSource(db);
  d.listLater(db);
  // Whatever shows the view learns that it has no rows listed for now.
  emit viewReset();
  emit currentChanged(-1);
}

bool DataSource::viewHoldsRows() {
  State& d = *d_;
  if (d.view == State::View::Later) return d.connection->viewHasRows(d.viewSource, d.viewParams);
  return recordset_.RecordCount() > 0;
}

void DataSource::askViewHoldsRows(std::function<void(bool)> answered) {
  finishAsking();
  State& d = *d_;
  State::Question& q = d.question;
  q.number++;
  q.answered = std::move(answered);
  q.known.reset();
  const unsigned long long number = q.number;
  const auto post = [this, number] {
    QMetaObject::invokeMethod(
        this, [this, number] { runHandler([this, number] { answer(number); }); }, Qt::QueuedConnection);
  };
  q.probed = d.view == State::View::Later && d.probeOf(*d.connection).ask(d.viewSource, d.viewParams, post);
  if (!q.probed) {
    // Listed already, or not to be put off the event loop: asked here, where
    // the user can be asked.
    q.known = viewHoldsRows();
    post();
  }
}

void DataSource::finishAsking() { answer(d_->question.number); }

void DataSource::answer(unsigned long long number) {
  State::Question& q = d_->question;
  if (number != q.number || !q.answered) return;  // answered already
  std::function<void(bool)> answered = std::exchange(q.answered, nullptr);
  std::optional<bool> holds = q.known;
  if (q.probed) holds = d_->probe->take();
  // The probe could not answer (the file went away or turned unreadable
  // meanwhile): asked again here, which reports what is wrong.
  if (!holds) holds = viewHoldsRows();
  answered(*holds);
}

bool DataSource::isOpen() const { return d_->open(); }

Recordset& DataSource::recordset() { return recordset_; }
const Recordset& DataSource::recordset() const { return recordset_; }

int DataSource::Execute(const QString& statement, const engine::Params& params) {
  State& d = *d_;
  engine::Connection& db = connection();
  const bool inSync = d.view == State::View::Listed && d.wholeTable && d.synced && db.changeStamp() == *d.synced;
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
  if (d_->view != State::View::Listed) return;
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
