#include "platform/recordset_model.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "platform/data_source.h"
#include "platform/handler.h"

namespace selvane {

namespace {

// The pointer shown on the current row's marker. Drawn rather than taken
// from a font, so that it shows whatever fonts the machine has.
QIcon currentRowPointer() {
  static const QIcon icon = [] {
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(2, 1), QPointF(8, 5), QPointF(2, 9)}));
    return QIcon(pm);
  }();
  return icon;
}

}  // namespace

RecordsetModel::RecordsetModel(DataSource* source, const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), source_(source), fields_(fields) {
  connect(source_, &DataSource::viewReset, this, [this] {
    beginResetModel();
    resetFromSource();
    endResetModel();
  });
  connect(source_, &DataSource::rowChanged, this, &RecordsetModel::rowChangedInSource);
  connect(source_, &DataSource::rowAppended, this, &RecordsetModel::rowAppendedInSource);
  connect(source_, &DataSource::rowRemoved, this, &RecordsetModel::rowRemovedInSource);
  resetFromSource();
}

void RecordsetModel::resetFromSource() {
  rows_ = std::max(0, source_->recordset().listedCount());
  marked_ = -1;
  first_ = 0;
  mapFields();
}

void RecordsetModel::showFrom(int viewRow) {
  if (!paged()) return;
  const int first = std::clamp(viewRow, 0, std::max(0, shownRows() - 1));
  if (first == first_) return;
  const int old = rowCount();
  first_ = first;
  turning_ = true;
  pageChanged(old);
  turning_ = false;
}

void RecordsetModel::pageChanged(int oldRowCount) {
  first_ = std::clamp(first_, 0, std::max(0, shownRows() - 1));
  const int now = rowCount();
  if (now > oldRowCount) {
    beginInsertRows({}, oldRowCount, now - 1);
    endInsertRows();
  } else if (now < oldRowCount) {
    beginRemoveRows({}, now, oldRowCount - 1);
    endRemoveRows();
  }
  if (now > 0) {
    emit dataChanged(index(0, 0), index(now - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, 0, now - 1);
  }
}

void RecordsetModel::mapFields() {
  const QStringList columns = source_->recordset().columns();
  sourceColumn_.clear();
  for (const QString& field : fields_) {
    int found = -1;
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].compare(field, Qt::CaseInsensitive) == 0) {
        found = i;
        break;
      }
    sourceColumn_ << found;
  }
}

void RecordsetModel::setAddRowShown(bool on) {
  if (on == addRow_) return;
  if (paged()) {
    const int old = rowCount();
    addRow_ = on;
    pageChanged(old);
    return;
  }
  if (on) {
    beginInsertRows({}, rows_, rows_);
    addRow_ = true;
    endInsertRows();
  } else {
    beginRemoveRows({}, rows_, rows_);
    addRow_ = false;
    endRemoveRows();
  }
}

void RecordsetModel::setMarkedRow(int row) {
  if (row == marked_) return;
  const int old = marked_;
  marked_ = row;
  for (int viewRow : {old, row})
    if (viewRow >= 0 && onPage(viewRow))
      emit headerDataChanged(Qt::Vertical, modelRowOf(viewRow), modelRowOf(viewRow));
}

void RecordsetModel::rowChangedInSource(int row) {
  if (row >= 0 && row < rows_ && onPage(row))
    emit dataChanged(index(modelRowOf(row), 0), index(modelRowOf(row), columnCount() - 1));
}

// The data source reports each appended row; a row this model appended
// itself may already be counted, so only rows it does not know yet are
// inserted. Rows appended at the end while the add row shows take the add
// row's place and a new add row follows them, so that a cell being typed
// into the add row stays on the row it made.
void RecordsetModel::rowAppendedInSource(int row) {
  const int count = source_->recordset().listedCount();
  if (count <= rows_) {
    rowChangedInSource(row);
    return;
  }
  if (paged() || count >= kPagedFrom) {
    pagedCountChanged(count, row, +1);
    return;
  }
  const int added = count - rows_;
  const int first = std::clamp(row, 0, rows_);
  const bool atEnd = addRow_ && first == rows_;
  const int insertAt = atEnd ? first + 1 : first;
  beginInsertRows({}, insertAt, insertAt + added - 1);
  const int oldRows = rows_;
  rows_ = count;
  if (!atEnd && marked_ >= first) marked_ += added;
  endInsertRows();
  if (atEnd) {
    emit dataChanged(index(oldRows, 0), index(oldRows, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, oldRows, oldRows);
  }
}

void RecordsetModel::rowRemovedInSource(int row) {
  const int count = std::max(0, source_->recordset().listedCount());
  if ((paged() || count >= kPagedFrom) && count < rows_) {
    pagedCountChanged(count, row, -1);
    return;
  }
  if (count >= rows_ || row < 0 || row >= rows_) {
    if (count != rows_) {
      beginResetModel();
      resetFromSource();
      endResetModel();
    }
    return;
  }
  beginRemoveRows({}, row, row);
  rows_ -= 1;
  if (marked_ == row) marked_ = -1;
  else if (marked_ > row) marked_ -= 1;
  endRemoveRows();
  if (count != rows_) {  // more went than was reported: show the view anew
    beginResetModel();
    resetFromSource();
    endResetModel();
  }
}

// A row came or went in a paged view. Crossing from paged to whole (or
// back) shows the view anew; otherwise the page stays where it is.
void RecordsetModel::pagedCountChanged(int count, int row, int step) {
  const bool wasPaged = paged();
  if (wasPaged != (count >= kPagedFrom)) {
    beginResetModel();
    rows_ = count;
    first_ = 0;
    marked_ = -1;
    endResetModel();
    return;
  }
  const int old = rowCount();
  if (marked_ >= row) marked_ = marked_ == row && step < 0 ? -1 : marked_ + step;
  rows_ = count;
  pageChanged(old);
}

void RecordsetModel::deleteViewRow(int row) {
  if (row < 0 || row >= rows_) return;
  source_->recordset().deleteRowAt(row);
  // The data source reports the removal; this covers one that does not.
  if (source_->recordset().listedCount() < rows_) rowRemovedInSource(row);
}

QString RecordsetModel::cell(int row, int column) const {
  row = viewRowOf(row);
  if (row < 0 || row >= rows_ || column < 0 || column >= fields_.size()) return {};
  if (sourceColumn_.value(column, -1) < 0) {
    // The view was not open when the fields were mapped.
    const_cast<RecordsetModel*>(this)->mapFields();
    if (sourceColumn_.value(column, -1) < 0) return {};
  }
  const std::optional<QStringList> values = source_->recordset().rowAt(row);
  return values ? values->value(sourceColumn_[column]) : QString();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return paged() ? std::min(kPageRows, shownRows() - first_) : shownRows();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(fields_.size()); }

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cell(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default: return {};
  }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (role == Qt::DisplayRole && section >= 0 && section < fields_.size()) return fields_[section];
    return {};
  }
  // Row markers: a pointer at the current row, a star at the add row.
  const int row = viewRowOf(section);
  if (role == Qt::DisplayRole) return isAddRow(row) ? QStringLiteral("*") : QString();
  if (role == Qt::DecorationRole && row == marked_ && !isAddRow(row)) return currentRowPointer();
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (!index.isValid()) return f;
  const int row = viewRowOf(index.row());
  if (isAddRow(row) || (updates_ && row < rows_)) f |= Qt::ItemIsEditable;
  return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // The grid's editor commits from inside Qt's own event handling: a
  // failure of the write ends here.
  bool written = false;
  runHandler([&] { written = writeCell(index, value, role); });
  return written;
}

bool RecordsetModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int row = viewRowOf(index.row());
  const QString field = fields_.value(index.column());
  const QString text = value.toString();
  Recordset& rs = source_->recordset();

  if (isAddRow(row)) {
    // Leaving the add row untouched makes no row.
    if (text.isEmpty() || appending_) return false;
    struct Appending {
      bool& flag;
      explicit Appending(bool& f) : flag(f) { flag = true; }
      ~Appending() { flag = false; }
    } appending(appending_);
    const int added = rs.appendRow(field, text);
    if (rs.listedCount() > rows_) rowAppendedInSource(added);
    emit rowAdded(added >= 0 ? added : rows_ - 1);
    return true;
  }

  if (!updates_ || row >= rows_) return false;
  if (text == cell(index.row(), index.column())) return true;  // nothing changed: nothing to write
  rs.updateRowAt(row, field, text);
  rowChangedInSource(row);
  return true;
}

}  // namespace selvane
