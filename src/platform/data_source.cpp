#include "platform/data_source.h"

#include <QHash>
#include <algorithm>

#include "platform/bound_control.h"

namespace selvane {

namespace {

// Index of a field in a column list, compared without regard to case; -1
// when the table has no such field.
int indexOfField(const QStringList& columns, const QString& name) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Field values on their way into a row: one value per field, the last one
// given for a field wins, names kept in the table's spelling.
class FieldValues {
 public:
  explicit FieldValues(const QStringList& columns) : columns_(columns) {}

  // A field the table lacks is dropped when `lenient`, otherwise passed on
  // as given so that the engine names it in its message.
  void set(const QString& name, const QString& value, bool lenient) {
    const int column = indexOfField(columns_, name);
    if (column < 0 && lenient) return;
    const QString canonical = column < 0 ? name : columns_[column];
    const int known = indexOfField(fields_, canonical);
    if (known >= 0) {
      values_[known] = value;
    } else {
      fields_ << canonical;
      values_ << value;
    }
  }
  const QStringList& fields() const { return fields_; }
  const QStringList& values() const { return values_; }

 private:
  QStringList columns_;
  QStringList fields_;
  QStringList values_;
};

// The few rows a window shows at once (grid page, current row), so that
// repainting does not read them again; dropped whole when it fills.
class RowCache {
 public:
  const QStringList* find(long long id) const {
    auto it = rows_.constFind(id);
    return it == rows_.cend() ? nullptr : &it.value();
  }
  void put(long long id, const QStringList& row) {
    if (rows_.size() >= kCapacity) rows_.clear();
    rows_.insert(id, row);
  }
  void drop(long long id) { rows_.remove(id); }
  void clear() { rows_.clear(); }

 private:
  static constexpr int kCapacity = 512;
  QHash<long long, QStringList> rows_;
};

}  // namespace

struct DataSource::State {
  QString databaseName;
  QString recordSource;
  engine::Params params;
  std::unique_ptr<engine::Connection> connection;
  bool viewOpen = false;
  // The record source that made the view in force: a keyword that is no
  // pattern puts it back, so that the next refresh runs it again.
  QString viewSource;
  engine::Params viewParams;

  // The view: row ids only, and one position. pos runs from -1 (BOF) to
  // ids.size() (EOF). With `gap` set the row at pos was just deleted: there
  // is no current row, and the rows after it now start at pos.
  QString table;
  QStringList columns;
  std::vector<long long> ids;
  long long pos = -1;
  bool gap = false;

  // The pending row, held apart from the view so that moves and requeries
  // neither lose it nor redirect it to another row.
  enum class Pending { None, Add, Edit };
  Pending pending = Pending::None;
  QString pendingTable;
  QStringList pendingColumns;
  long long editId = 0;
  QList<QPair<QString, QString>> setValues;
  QStringList newRow;  // a new row's starting values, in pendingColumns order

  QString newRowValue(const QString& field) const {
    const int column = indexOfField(pendingColumns, field);
    return column < 0 ? QString() : newRow.value(column);
  }

  struct Bound {
    BoundControl* control;
    QPointer<QObject> alive;  // controls are widgets; a dead one is skipped
    bool isObject;
  };
  std::vector<Bound> bound;

  mutable RowCache cache;
  QHash<QString, QStringList> columnsByTable;

  long long count() const { return static_cast<long long>(ids.size()); }
  bool hasCurrent() const { return !gap && pos >= 0 && pos < count(); }
  long long currentId() const { return ids[static_cast<size_t>(pos)]; }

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

  void dropPending() {
    pending = Pending::None;
    pendingTable.clear();
    pendingColumns.clear();
    editId = 0;
    setValues.clear();
    newRow.clear();
  }

  std::vector<BoundControl*> liveControls() {
    std::erase_if(bound, [](const Bound& b) { return b.isObject && b.alive.isNull(); });
    std::vector<BoundControl*> out;
    out.reserve(bound.size());
    for (const Bound& b : bound) out.push_back(b.control);
    return out;
  }
};

// ---------------------------------------------------------------------------
// Recordset

bool Recordset::BOF() const {
  const auto& d = *owner_->d_;
  return d.ids.empty() || (!d.gap && d.pos < 0);
}

bool Recordset::atEOF() const {
  const auto& d = *owner_->d_;
  return d.ids.empty() || (!d.gap && d.pos >= d.count());
}

int Recordset::RecordCount() const { return static_cast<int>(owner_->d_->ids.size()); }

int Recordset::currentIndex() const {
  const auto& d = *owner_->d_;
  return d.hasCurrent() ? static_cast<int>(d.pos) : -1;
}

bool Recordset::hasCurrentRow() const { return owner_->d_->hasCurrent(); }

void Recordset::MoveFirst() {
  auto& d = *owner_->d_;
  if (d.ids.empty()) return;
  d.pos = 0;
  d.gap = false;
  owner_->moved();
}

void Recordset::MoveLast() {
  auto& d = *owner_->d_;
  if (d.ids.empty()) return;
  d.pos = d.count() - 1;
  d.gap = false;
  owner_->moved();
}

void Recordset::MoveNext() {
  auto& d = *owner_->d_;
  if (d.gap) {
    d.gap = false;  // the row after the deleted one already sits at pos
  } else {
    if (d.pos >= d.count()) return;
    ++d.pos;
  }
  owner_->moved();
}

void Recordset::MovePrevious() {
  auto& d = *owner_->d_;
  if (d.gap) {
    d.gap = false;
    d.pos -= 1;
  } else {
    if (d.pos < 0) return;
    d.pos = std::min(d.pos, d.count()) - 1;
  }
  owner_->moved();
}

void Recordset::moveTo(int index) {
  auto& d = *owner_->d_;
  d.pos = std::clamp<long long>(index, -1, d.count());
  d.gap = false;
  owner_->moved();
}

void Recordset::AddNew() {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (!d.viewOpen) o->open();
  if (!d.viewOpen) o->Refresh();  // no name yet: the engine says so
  d.dropPending();
  d.pending = DataSource::State::Pending::Add;
  d.pendingTable = d.table;
  d.pendingColumns = d.columns;
  // The new row starts with the table's own values for a new row (its
  // defaults), and the bound fields show them.
  d.newRow = o->connection().newRowValues(d.table);
  for (BoundControl* c : d.liveControls()) {
    c->showBoundValue(d.newRowValue(c->boundField()));
    c->clearBoundTextChanged();
  }
}

void Recordset::Edit() {
  auto& d = *owner_->d_;
  if (!d.hasCurrent()) return;
  d.dropPending();
  d.pending = DataSource::State::Pending::Edit;
  d.pendingTable = d.table;
  d.pendingColumns = d.columns;
  d.editId = d.currentId();
}

bool Recordset::editPending() const {
  return owner_->d_->pending != DataSource::State::Pending::None;
}

bool Recordset::addPending() const {
  return owner_->d_->pending == DataSource::State::Pending::Add;
}

void Recordset::Update() {
  DataSource* o = owner_;
  auto& d = *o->d_;
  using Pending = DataSource::State::Pending;
  if (d.pending == Pending::None) return;

  FieldValues values(d.pendingColumns);
  // A row in edit takes only what was changed in its fields: a field left
  // alone keeps its stored text exactly, whatever the box made of it (a
  // length limit, line ends).
  for (BoundControl* c : d.liveControls())
    if (d.pending == Pending::Add || c->boundTextChanged()) values.set(c->boundField(), c->boundText(), true);
  for (const auto& [name, value] : d.setValues) values.set(name, value, false);

  const Pending kind = d.pending;
  const QString table = d.pendingTable;
  const long long editId = d.editId;
  engine::Connection& db = o->connection();

  if (kind == Pending::Add) {
    const long long id = db.insertRow(table, values.fields(), values.values());
    d.dropPending();
    if (d.viewOpen && d.table.compare(table, Qt::CaseInsensitive) == 0) {
      d.ids.push_back(id);
      d.pos = d.count() - 1;
      d.gap = false;
      emit o->rowAppended(static_cast<int>(d.pos));
    }
    o->moved();
    return;
  }

  // Edit: the row keeps its identity whatever the view did meanwhile; a
  // row deleted meanwhile has nothing left to change.
  d.dropPending();
  if (db.readRow(table, editId)) {
    db.updateRow(table, editId, values.fields(), values.values());
    if (d.table.compare(table, Qt::CaseInsensitive) == 0) {
      d.cache.drop(editId);
      const auto it = std::find(d.ids.begin(), d.ids.end(), editId);
      if (it != d.ids.end()) emit o->rowChanged(static_cast<int>(it - d.ids.begin()));
    }
  }
  o->showCurrentRow();
}

void Recordset::Delete() {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (!d.hasCurrent()) return;
  const long long index = d.pos;
  const long long id = d.currentId();
  o->connection().deleteRow(d.table, id);
  d.cache.drop(id);
  d.ids.erase(d.ids.begin() + index);
  d.gap = true;
  emit o->rowRemoved(static_cast<int>(index));
  emit o->currentChanged(-1);
}

QString Recordset::field(const QString& name) const {
  const auto& d = *owner_->d_;
  using Pending = DataSource::State::Pending;
  if (d.pending != Pending::None) {
    for (auto it = d.setValues.crbegin(); it != d.setValues.crend(); ++it)
      if (it->first.compare(name, Qt::CaseInsensitive) == 0) return it->second;
    if (d.pending == Pending::Add) return d.newRowValue(name);
    const int column = indexOfField(d.pendingColumns, name);
    if (column < 0) return QString();
    const std::optional<QStringList> row = d.connection->readRow(d.pendingTable, d.editId);
    return row ? row->value(column) : QString();
  }
  if (!d.hasCurrent()) return QString();
  const int column = indexOfField(d.columns, name);
  if (column < 0) return QString();
  const std::optional<QStringList> row = d.read(d.currentId());
  return row ? row->value(column) : QString();
}

void Recordset::setField(const QString& name, const QString& value) {
  auto& d = *owner_->d_;
  if (d.pending == DataSource::State::Pending::None) return;
  d.setValues.append({name, value});
}

std::optional<QStringList> Recordset::rowAt(int index) const {
  const auto& d = *owner_->d_;
  if (index < 0 || index >= d.count()) return std::nullopt;
  return d.read(d.ids[static_cast<size_t>(index)]);
}

QStringList Recordset::columns() const { return owner_->d_->columns; }

void Recordset::updateRowAt(int index, const QString& field, const QString& value) {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (index < 0 || index >= d.count()) return;
  const long long id = d.ids[static_cast<size_t>(index)];
  FieldValues values(d.columns);
  values.set(field, value, false);
  o->connection().updateRow(d.table, id, values.fields(), values.values());
  d.cache.drop(id);
  emit o->rowChanged(index);
  if (index == currentIndex()) o->showCurrentRow();
}

int Recordset::appendRow(const QString& field, const QString& value) {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (!d.viewOpen) return -1;
  FieldValues values(d.columns);
  values.set(field, value, false);
  const long long id = o->connection().insertRow(d.table, values.fields(), values.values());
  const bool wasAtEOF = !d.gap && d.pos >= d.count();
  d.ids.push_back(id);
  if (wasAtEOF) d.pos = d.count();  // still after the last row
  const int index = static_cast<int>(d.count() - 1);
  emit o->rowAppended(index);
  return index;
}

void Recordset::deleteRowAt(int index) {
  DataSource* o = owner_;
  auto& d = *o->d_;
  if (index < 0 || index >= d.count()) return;
  const long long id = d.ids[static_cast<size_t>(index)];
  o->connection().deleteRow(d.table, id);
  d.cache.drop(id);
  const bool wasCurrent = d.hasCurrent() && d.pos == index;
  d.ids.erase(d.ids.begin() + index);
  if (index < d.pos) --d.pos;
  emit o->rowRemoved(index);
  if (wasCurrent) {
    // The grid's own delete leaves the row that took the deleted one's
    // place current (the new last row when the last one went).
    if (d.pos >= d.count()) d.pos = d.count() - 1;
    o->moved();
  }
}

// ---------------------------------------------------------------------------
// DataSource

DataSource::DataSource(const QString& name, const QString& recordSource, QObject* parent)
    : QObject(parent), d_(std::make_unique<State>()), recordset_(this) {
  setObjectName(name);
  d_->recordSource = recordSource;
}

DataSource::~DataSource() = default;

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
    if (d_->databaseName.isEmpty())
      throw engine::EngineError(
          QStringLiteral("Data source '%1' has no database name.").arg(objectName()).toStdString());
    d_->connection = engine::Connection::open(d_->databaseName);
  }
  return *d_->connection;
}

void DataSource::Refresh() {
  State& d = *d_;
  // A new file is opened beside the old one, so that a failure leaves the
  // data source as it was.
  std::unique_ptr<engine::Connection> reopened;
  if (d.connection && d.connection->path() != d.databaseName) {
    if (d.databaseName.isEmpty())
      throw engine::EngineError(
          QStringLiteral("Data source '%1' has no database name.").arg(objectName()).toStdString());
    reopened = engine::Connection::open(d.databaseName);
  }
  engine::Connection& db = reopened ? *reopened : connection();
  engine::ViewIds view;
  try {
    view = db.openView(d.recordSource, d.params);
  } catch (const engine::PatternError&) {
    if (d.viewOpen) {
      d.recordSource = d.viewSource;
      d.params = d.viewParams;
    }
    throw;
  }
  QStringList columns;
  if (reopened) {
    columns = reopened->columns(view.table);
  } else {
    columns = d.columnsOf(view.table);
  }

  if (reopened) {
    d.connection = std::move(reopened);
    d.columnsByTable.clear();
    d.columnsByTable.insert(view.table, columns);
  }
  d.table = view.table;
  d.columns = columns;
  d.ids = std::move(view.ids);
  d.pos = d.ids.empty() ? -1 : 0;
  d.gap = false;
  d.cache.clear();
  d.viewOpen = true;
  d.viewSource = d.recordSource;
  d.viewParams = d.params;

  showCurrentRow();
  emit viewReset();
  emit currentChanged(recordset_.currentIndex());
}

void DataSource::open() {
  if (d_->databaseName.isEmpty()) return;
  if (d_->viewOpen && d_->connection && d_->connection->path() == d_->databaseName) return;
  Refresh();
}

bool DataSource::isOpen() const { return d_->viewOpen; }

Recordset& DataSource::recordset() { return recordset_; }
const Recordset& DataSource::recordset() const { return recordset_; }

int DataSource::Execute(const QString& statement, const engine::Params& params) {
  const int changed = connection().execute(statement, params);
  d_->cache.clear();
  return changed;
}

void DataSource::bind(BoundControl* control) {
  if (!control) return;
  for (const State::Bound& b : d_->bound)
    if (b.control == control) return;
  QObject* object = dynamic_cast<QObject*>(control);
  d_->bound.push_back({control, QPointer<QObject>(object), object != nullptr});
  if (d_->pending == State::Pending::Add) {
    control->showBoundValue(d_->newRowValue(control->boundField()));
    control->clearBoundTextChanged();
  } else if (d_->pending == State::Pending::None && d_->viewOpen) {
    control->showBoundValue(recordset_.field(control->boundField()));
    control->clearBoundTextChanged();
  }
}

void DataSource::unbind(BoundControl* control) {
  std::erase_if(d_->bound, [control](const State::Bound& b) { return b.control == control; });
}

void DataSource::showCurrentRow() {
  if (d_->pending != State::Pending::None) return;
  const std::vector<BoundControl*> controls = d_->liveControls();
  if (controls.empty()) return;
  std::optional<QStringList> row;
  if (d_->hasCurrent()) row = d_->read(d_->currentId());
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
