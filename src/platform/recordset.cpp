#include <algorithm>

#include "platform/data_source.h"
#include "platform/data_source_state.h"

namespace selvane {

// ---------------------------------------------------------------------------
// Recordset: the view's reading, moving and writing, on the data source's
// cursor, pending row and row cache.

bool Recordset::BOF() const { return owner_->view().cursor.bof(); }

bool Recordset::atEOF() const { return owner_->view().cursor.eof(); }

int Recordset::RecordCount() const { return static_cast<int>(owner_->view().cursor.count()); }

int Recordset::listedCount() const {
  const auto& d = *owner_->d_;
  return d.listed() ? static_cast<int>(d.cursor.count()) : 0;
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
  engine::Connection& db = o->writable();

  if (kind == PendingRow::Kind::Add) {
    const bool intoView = d.open() && d.sameTable(table);
    const long long id = db.insertRow(table, values.fields(), values.values());
    d.pending.drop();
    if (intoView && d.unlisted()) {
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
      if (d.listed()) {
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
  o->writable().deleteRow(d.table, id);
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
  if (!d.listed() || index < 0 || index >= d.cursor.count()) return std::nullopt;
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
  o->writable().updateRow(d.table, id, values.fields(), values.values());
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
  const long long id = o->writable().insertRow(d.table, values.fields(), values.values());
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
  o->writable().deleteRow(d.table, id);
  d.cache.drop(id);
  // The grid's own delete leaves the row that took the deleted one's place
  // current (the new last row when the last one went).
  const bool wasCurrent = d.cursor.removeAt(index);
  o->ownWriteDone(true);
  emit o->rowRemoved(index);
  if (wasCurrent) o->moved();
}

}  // namespace selvane
