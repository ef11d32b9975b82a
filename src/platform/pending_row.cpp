/*
 * Holds the values for a row being added or edited and merges them into one list per field for a
 * write. PendingRow records the table, its columns, and the new row's starting values or the
 * edited row's id. set() appends each value in order, valueSet() reads back the latest, and
 * addSetValuesTo() replays them into FieldValues, where a later value for a field overwrites the
 * earlier one in place. Every start drops what was pending before.
 */
#include "platform/pending_row.h"

namespace selvane {

int indexOfField(const QStringList& columns, const QString& name) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void FieldValues::set(const QString& name, const QString& value, bool lenient) {
  const int column = indexOfField(columns_, name);
  if (column < 0 && lenient) return;
  // The table's spelling is kept, so "NAME" and "name" land on one field.
  const QString canonical = column < 0 ? name : columns_[column];
  const int known = indexOfField(fields_, canonical);
  if (known >= 0) {
    values_[known] = value;
  } else {
    fields_ << canonical;
    values_ << value;
  }
}

void PendingRow::startAdd(const QString& table, const QStringList& columns, const QStringList& newRow) {
  drop();
  kind_ = Kind::Add;
  table_ = table;
  columns_ = columns;
  newRow_ = newRow;
}

QString PendingRow::newRowValue(const QString& name) const {
  const int column = indexOfField(columns_, name);
  return column < 0 ? QString() : newRow_.value(column);
}

void PendingRow::startEdit(const QString& table, const QStringList& columns, long long id) {
  drop();
  kind_ = Kind::Edit;
  table_ = table;
  columns_ = columns;
  editId_ = id;
}

void PendingRow::drop() {
  kind_ = Kind::None;
  table_.clear();
  columns_.clear();
  editId_ = 0;
  newRow_.clear();
  set_.clear();
}

void PendingRow::set(const QString& name, const QString& value) {
  // With nothing pending, a value set is ignored.
  if (kind_ == Kind::None) return;
  set_.append({name, value});
}

std::optional<QString> PendingRow::valueSet(const QString& name) const {
  // Scanned from the end, so the latest value given wins.
  for (auto it = set_.crbegin(); it != set_.crend(); ++it)
    if (it->first.compare(name, Qt::CaseInsensitive) == 0) return it->second;
  return std::nullopt;
}

void PendingRow::addSetValuesTo(FieldValues& values) const {
  for (const auto& [name, value] : set_) values.set(name, value, false);
}

}  // namespace selvane
