#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace selvane {

class DataSource;

// The current view of a data source as a table for a grid: one column per
// field given, rows read on demand from the recordset (whose data source
// keeps the rows shown), so that a view of a million rows costs nothing
// until it is shown.
// With the add row on, a blank last row stands for the row the user may
// type in; the first text typed there appends a new row to the table.
class RecordsetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RecordsetModel(DataSource* source, const QStringList& fields, QObject* parent = nullptr);

  DataSource* dataSource() const { return source_; }
  QStringList fields() const { return fields_; }

  // Rows of the view, without the add row.
  int viewRows() const { return rows_; }
  bool isAddRow(int row) const { return addRow_ && row == rows_; }

  void setAddRowShown(bool on);
  void setUpdatesAllowed(bool on) { updates_ = on; }

  // The row whose marker points at it (-1: none).
  void setMarkedRow(int row);

  // True while a row typed into the add row is being appended.
  bool appending() const { return appending_; }

  // Deletes a row of the view from the table.
  void deleteViewRow(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // A row was appended from the add row; its index in the view.
  void rowAdded(int row);

 private:
  // setData itself: writes one cell edited in the grid.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  void resetFromSource();
  void rowChangedInSource(int row);
  void rowAppendedInSource(int row);
  void rowRemovedInSource(int row);
  QString cell(int row, int column) const;
  void mapFields();

  DataSource* source_;
  QStringList fields_;
  QVector<int> sourceColumn_;  // index of each field in the recordset's columns, -1 unknown
  int rows_ = 0;
  bool addRow_ = false;
  bool updates_ = false;
  bool appending_ = false;
  int marked_ = -1;
};

}  // namespace selvane
