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
//
// A grid keeps a little for every row of its model (a header section), so
// a long view is given to it a page at a time: the model's rows are then
// the view's rows from firstShown() on, at most kPageRows of them, and the
// grid moves the page as it scrolls. A shorter view is its model whole.
// Rows of the view ("view rows", as the recordset counts them, the add row
// after the last) and rows of the model differ only while paged.
class RecordsetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RecordsetModel(DataSource* source, const QStringList& fields, QObject* parent = nullptr);

  DataSource* dataSource() const { return source_; }
  QStringList fields() const { return fields_; }

  static constexpr int kPagedFrom = 10'000;
  static constexpr int kPageRows = 256;

  // Rows of the view, without the add row.
  int viewRows() const { return rows_; }
  // Rows of the view with the add row: what the grid scrolls through.
  int shownRows() const { return rows_ + (addRow_ ? 1 : 0); }
  bool isAddRow(int viewRow) const { return addRow_ && viewRow == rows_; }

  bool paged() const { return rows_ >= kPagedFrom; }
  // The view row of the model's first row.
  int firstShown() const { return paged() ? first_ : 0; }
  // Moves the page so that it begins at this view row (while paged).
  void showFrom(int viewRow);
  int viewRowOf(int modelRow) const { return modelRow + firstShown(); }
  // The model's row of a view row: may lie outside the page.
  int modelRowOf(int viewRow) const { return viewRow - firstShown(); }
  bool onPage(int viewRow) const { return modelRowOf(viewRow) >= 0 && modelRowOf(viewRow) < rowCount(); }

  void setAddRowShown(bool on);
  void setUpdatesAllowed(bool on) { updates_ = on; }

  // The row whose marker points at it (-1: none).
  void setMarkedRow(int row);

  // True while a row typed into the add row is being appended.
  bool appending() const { return appending_; }
  // True while the page moves (rows come and go at the model's end).
  bool turning() const { return turning_; }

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
  // After the view's row count or the page moved while paged: the model's
  // rows grow or shrink at their end, and every row shown is read anew.
  void pageChanged(int oldRowCount);
  // A row came (step +1) or went (-1) at this view row while paged, or the
  // view crossed the length from which it is paged.
  void pagedCountChanged(int count, int row, int step);

  DataSource* source_;
  QStringList fields_;
  QVector<int> sourceColumn_;  // index of each field in the recordset's columns, -1 unknown
  int rows_ = 0;
  bool addRow_ = false;
  bool updates_ = false;
  bool appending_ = false;
  bool turning_ = false;
  int marked_ = -1;  // a view row
  int first_ = 0;    // the page's first view row
};

}  // namespace selvane
