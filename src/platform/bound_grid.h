#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;
class QTableView;

namespace selvane {

class DataSource;
class RecordsetModel;

// A grid bound to one data source: a caption bar over a table of the
// data source's current view, in the columns given, reading only the rows
// it shows. Its current row is the data source's, both ways.
class BoundGrid : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(bool RecordSelectors READ RecordSelectors WRITE setRecordSelectors)
  Q_PROPERTY(bool AllowAddNew READ AllowAddNew WRITE setAllowAddNew)
  Q_PROPERTY(bool AllowUpdate READ AllowUpdate WRITE setAllowUpdate)
  Q_PROPERTY(bool AllowDelete READ AllowDelete WRITE setAllowDelete)

 public:
  BoundGrid(const QString& name, QWidget* parent = nullptr);
  ~BoundGrid() override;

  // Binds the grid to a data source, showing these fields as columns,
  // each headed by its field's name.
  void bind(DataSource* source, const QStringList& fields);
  DataSource* dataSource() const;

  QString Caption() const;
  void setCaption(const QString& text);
  // Colour value: low byte red, then green, then blue (white 0xFFFFFF).
  int BackColor() const;
  void setBackColor(int colour);
  bool RecordSelectors() const;
  void setRecordSelectors(bool on);
  bool AllowAddNew() const;
  void setAllowAddNew(bool on);
  bool AllowUpdate() const;
  void setAllowUpdate(bool on);
  bool AllowDelete() const;
  void setAllowDelete(bool on);

  // Widths in twips, one per column.
  void setColumnWidths(const QList<int>& twipsWidths);
  void setScrollBarsShown(bool shown);
  void setCellFont(const QFont& font);
  void setHeaderFont(const QFont& font);

  QTableView* table() const;
  QLabel* captionBar() const;

 signals:
  // The user picked a row with the mouse or the keyboard; never raised
  // when the program moves the view.
  void RowColChange();

 private:
  void showSourceRow(int row);
  void userPicked(int row);
  void userMovedTo(int row);
  void deleteSelectedRows();
  void applyRowHeight();
  struct State;
  State* d_;
};

}  // namespace selvane
