#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace selvane {

// Index of a field in a column list, compared without regard to case; -1
// when the table has no such field.
int indexOfField(const QStringList& columns, const QString& name);

// Field values on their way into a row: one value per field, the last one
// given for a field wins, names kept in the table's spelling.
class FieldValues {
 public:
  explicit FieldValues(const QStringList& columns) : columns_(columns) {}

  // A field the table lacks is dropped when `lenient`, otherwise passed on
  // as given so that the engine names it in its message.
  void set(const QString& name, const QString& value, bool lenient);
  const QStringList& fields() const { return fields_; }
  const QStringList& values() const { return values_; }

 private:
  QStringList columns_;
  QStringList fields_;
  QStringList values_;
};

// The row being added or changed between AddNew or Edit and Update: which
// table and row it is, and the values set for it so far. It is held apart
// from the view, so that moves and requeries neither lose it nor redirect
// it to another row.
class PendingRow {
 public:
  enum class Kind { None, Add, Edit };

  // newRow: the table's values for a new row, in columns order.
  void startAdd(const QString& table, const QStringList& columns, const QStringList& newRow);
  void startEdit(const QString& table, const QStringList& columns, long long id);
  void drop();

  Kind kind() const { return kind_; }
  bool pending() const { return kind_ != Kind::None; }
  const QString& table() const { return table_; }
  const QStringList& columns() const { return columns_; }
  long long editId() const { return editId_; }

  // A new row's starting value of a field ("" for an edit or an unknown field).
  QString newRowValue(const QString& name) const;

  void set(const QString& name, const QString& value);
  // The value last set for a field, if any (names compare without regard
  // to case).
  std::optional<QString> valueSet(const QString& name) const;
  // The values set, in the order given, for a write.
  void addSetValuesTo(FieldValues& values) const;

 private:
  Kind kind_ = Kind::None;
  QString table_;
  QStringList columns_;
  long long editId_ = 0;
  QStringList newRow_;
  QList<QPair<QString, QString>> set_;
};

}  // namespace selvane
