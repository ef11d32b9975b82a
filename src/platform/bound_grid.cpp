#include "platform/bound_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "platform/column_headings.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/handler.h"
#include "platform/recordset_model.h"
#include "platform/twips.h"

namespace selvane {

namespace {

// Tells the grid which changes of the current cell come from the user's
// own mouse and keyboard: only those are picks. The table and its row
// marker column mark the span of each input event with it.
class UserInput {
 public:
  explicit UserInput(int& depth) : depth_(depth) { ++depth_; }
  ~UserInput() { --depth_; }
  UserInput(const UserInput&) = delete;
  UserInput& operator=(const UserInput&) = delete;

 private:
  int& depth_;
};

class GridTable;

}  // namespace

struct BoundGrid::State {
  QLabel* caption = nullptr;
  QTableView* table = nullptr;
  GridTable* grid = nullptr;  // the same table
  DataSource* source = nullptr;
  RecordsetModel* model = nullptr;
  int back = 0xFFFFFF;
  bool selectors = false, add = false, update = false, remove = false;
  QList<int> widths;    // twips
  int userInput = 0;    // depth of user input events being handled
  bool picked = false;  // the current user input event already made a pick
  bool moving = false;  // the grid itself is moving the data source
};

namespace {

// The table part: marks its mouse and keyboard input as the user's and
// lets the grid handle the Delete key. While its model is paged (a long
// view, RecordsetModel), its vertical scroll bar runs over the whole view,
// one step a row, and moving it turns the page; the table never scrolls
// down the page itself, which starts at its top.
class GridTable : public QTableView {
 public:
  GridTable(int& depth, bool& picked, std::function<void(int)> pickRow, std::function<bool()> deleteRows,
            QWidget* parent)
      : QTableView(parent),
        depth_(depth),
        picked_(picked),
        pickRow_(std::move(pickRow)),
        deleteRows_(std::move(deleteRows)) {
    // Tab and Shift+Tab go on to the window's next and previous control,
    // never to another cell: the current row stays the one the user chose.
    setTabKeyNavigation(false);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    UserInput in(depth_);
    picked_ = false;
    QTableView::mousePressEvent(e);
    // A click on the row that is already current is a pick as well.
    const QModelIndex at = indexAt(e->position().toPoint());
    if (!picked_ && at.isValid()) pickRow_(at.row());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    UserInput in(depth_);
    QTableView::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    UserInput in(depth_);
    QTableView::mouseReleaseEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Delete && deleteRows_()) return;
    UserInput in(depth_);
    QTableView::keyPressEvent(e);
  }
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    // Tab out of a cell being edited keeps what was typed and leaves the
    // grid as Tab does elsewhere, instead of opening the next cell (and,
    // at a row's end, the next row).
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
      QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
      focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
      return;
    }
    UserInput in(depth_);
    QTableView::closeEditor(editor, hint);
  }

 public:
  // Turns the page so that this view row shows whole (while paged).
  void showViewRow(int row) {
    RecordsetModel* m = pagedModel();
    if (!m) return;
    const int whole = wholeRows();
    int first = m->firstShown();
    if (row < first) first = row;
    else if (row >= first + whole) first = row - whole + 1;
    turnPage(*m, first);
  }

 protected:
  void updateGeometries() override {
    RecordsetModel* m = pagedModel();
    if (!m) {
      QTableView::updateGeometries();
      topRowWhole();
      return;
    }
    {
      Ignoring ignore(ignoring_);
      QTableView::updateGeometries();
      setPageRange(*m);
    }
    verticalHeader()->setOffset(0);
  }
  void scrollContentsBy(int dx, int dy) override {
    if (RecordsetModel* m = pagedModel(); m && dy != 0) {
      if (!ignoring_) turnPage(*m, verticalScrollBar()->value());
      dy = 0;
    }
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0) topRowWhole();
  }
  void scrollTo(const QModelIndex& index, ScrollHint hint) override {
    RecordsetModel* m = pagedModel();
    if (!m || !index.isValid()) {
      QTableView::scrollTo(index, hint);
      return;
    }
    const int row = m->viewRowOf(index.row()), column = index.column();
    showViewRow(row);
    // Across only: the row shows already.
    Ignoring ignore(ignoring_);
    QTableView::scrollTo(m->index(m->modelRowOf(row), column), hint);
    verticalScrollBar()->setValue(m->firstShown());
    verticalHeader()->setOffset(0);
  }
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    RecordsetModel* m = pagedModel();
    const QModelIndex current = currentIndex();
    if (!m || !current.isValid()) return QTableView::moveCursor(action, modifiers);
    const int row = m->viewRowOf(current.row());
    int target = row;
    switch (action) {
      case MoveUp: target = row - 1; break;
      case MoveDown: target = row + 1; break;
      case MovePageUp: target = row - wholeRows(); break;
      case MovePageDown: target = row + wholeRows(); break;
      case MoveHome:
      case MoveEnd:
        if (!(modifiers & Qt::ControlModifier)) return QTableView::moveCursor(action, modifiers);
        target = action == MoveHome ? 0 : m->shownRows() - 1;
        break;
      default: return QTableView::moveCursor(action, modifiers);
    }
    target = std::clamp(target, 0, m->shownRows() - 1);
    showViewRow(target);
    return m->index(m->modelRowOf(target), current.column());
  }

 private:
  struct Ignoring {
    explicit Ignoring(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Ignoring() { flag_ = was_; }
    bool& flag_;
    bool was_;
  };
  // Scrolled to its end, the table would align its last row with the
  // bottom and cut the top row under the headings; rows start whole at the
  // top instead (the last still shows whole: the scroll bar's end leaves
  // just the rows that fit).
  void topRowWhole() {
    QHeaderView* rows = verticalHeader();
    const int offset = rows->sectionPosition(rows->logicalIndex(verticalScrollBar()->value()));
    if (verticalScrollMode() != ScrollPerItem || rows->count() == 0 || offset < 0 || rows->offset() == offset) return;
    rows->setOffset(offset);
    viewport()->update();
  }
  RecordsetModel* pagedModel() const {
    auto* m = dynamic_cast<RecordsetModel*>(model());
    return m && m->paged() ? m : nullptr;
  }
  // Rows the viewport shows whole.
  int wholeRows() const {
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
  }
  void setPageRange(const RecordsetModel& m) {
    QScrollBar* bar = verticalScrollBar();
    const int whole = wholeRows();
    bar->setRange(0, std::max(0, m.shownRows() - whole));
    bar->setPageStep(whole);
    bar->setSingleStep(1);
    bar->setValue(m.firstShown());
  }
  // Moves the page to begin at this view row. An open editor writes its
  // text to its own row first; the current cell stays on its view row, or
  // none shows while that row is off the page.
  void turnPage(RecordsetModel& m, int first) {
    const int whole = wholeRows();
    first = std::clamp(first, 0, std::max(0, m.shownRows() - whole));
    if (first != m.firstShown()) {
      QItemSelectionModel* sel = selectionModel();
      if (state() == EditingState) sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
      const QModelIndex current = currentIndex();
      const int row = current.isValid() ? m.viewRowOf(current.row()) : -1;
      m.showFrom(first);
      const QSignalBlocker quiet(sel);
      if (row >= 0 && m.onPage(row)) {
        const auto marking = selectionMode() == NoSelection ? QItemSelectionModel::NoUpdate
                                                            : QItemSelectionModel::ClearAndSelect;
        sel->setCurrentIndex(m.index(m.modelRowOf(row), current.column()), marking);
      } else {
        sel->clearCurrentIndex();
        sel->clearSelection();
      }
    }
    {
      Ignoring ignore(ignoring_);
      setPageRange(m);
    }
    verticalHeader()->setOffset(0);
    viewport()->update();
    verticalHeader()->viewport()->update();
  }

  bool ignoring_ = false;

  int& depth_;
  bool& picked_;
  std::function<void(int)> pickRow_;
  std::function<bool()> deleteRows_;
};

// The column of row markers: a click on a marker picks and selects its row.
class MarkerColumn : public QHeaderView {
 public:
  MarkerColumn(int& depth, bool& picked, std::function<void(int)> pickRow, QWidget* parent)
      : QHeaderView(Qt::Vertical, parent), depth_(depth), picked_(picked), pickRow_(std::move(pickRow)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    UserInput in(depth_);
    picked_ = false;
    QHeaderView::mousePressEvent(e);
    const int section = logicalIndexAt(e->position().toPoint());
    if (!picked_ && section >= 0) pickRow_(section);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    UserInput in(depth_);
    QHeaderView::mouseMoveEvent(e);
  }

 private:
  int& depth_;
  bool& picked_;
  std::function<void(int)> pickRow_;
};

}  // namespace

BoundGrid::BoundGrid(const QString& name, QWidget* parent) : QWidget(parent), d_(new State) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  d_->caption = new QLabel(this);
  d_->caption->setObjectName(QStringLiteral("Caption"));
  d_->caption->setAlignment(Qt::AlignCenter);
  d_->caption->setFrameShape(QFrame::Panel);
  d_->caption->setFrameShadow(QFrame::Raised);
  d_->caption->setAutoFillBackground(true);
  d_->caption->setBackgroundRole(QPalette::Button);
  d_->caption->setMargin(2);
  d_->caption->hide();
  layout->addWidget(d_->caption);

  // A pick and the Delete key reach the file from inside the table's own
  // event handling: each is a handler of ours.
  // Rows as the table counts them are rows of its model, which the grid
  // counts as rows of the view.
  auto pick = [this](int row) {
    runHandler([this, row] { userPicked(d_->model ? d_->model->viewRowOf(row) : row); });
  };
  auto remove = [this] {
    if (!d_->remove || !d_->model) return false;
    runHandler([this] { deleteSelectedRows(); });
    return true;
  };
  auto* table = new GridTable(d_->userInput, d_->picked, pick, remove, this);
  d_->table = table;
  d_->grid = table;
  table->setObjectName(QStringLiteral("Table"));
  auto* headings = new ColumnHeadings(table);
  headings->setSectionsClickable(true);
  table->setHorizontalHeader(headings);
  table->setVerticalHeader(new MarkerColumn(d_->userInput, d_->picked, pick, table));
  table->verticalHeader()->setSectionsClickable(true);
  // Headings keep their regular face whatever cell is current: the current
  // row shows by its marker, never by a bold heading.
  table->verticalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setHighlightSections(false);
  table->verticalHeader()->hide();
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectItems);
  table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  table->setWordWrap(false);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(table, 1);

  applyRowHeight();
  setBackColor(d_->back);
}

BoundGrid::~BoundGrid() { delete d_; }

void BoundGrid::bind(DataSource* source, const QStringList& fields) {
  QAbstractItemModel* old = d_->model;
  if (d_->source) disconnect(d_->source, nullptr, this, nullptr);
  d_->source = source;
  d_->model = new RecordsetModel(source, fields, this);
  d_->model->setAddRowShown(d_->add);
  d_->model->setUpdatesAllowed(d_->update);
  d_->table->setModel(d_->model);
  delete old;

  connect(d_->table->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            if (d_->userInput > 0 && now.isValid())
              runHandler([this, row = d_->model->viewRowOf(now.row())] { userPicked(row); });
          });
  connect(source, &DataSource::currentChanged, this, [this](int row) {
    if (!d_->moving) showSourceRow(row);
  });
  // After the view was run again, or rows came and went, the grid shows
  // the data source's current row again. A view not listed yet has none
  // to show, and the grid must not bring its listing about.
  auto resync = [this] {
    const Recordset& rows = d_->source->recordset();
    showSourceRow(rows.listedCount() > 0 ? rows.currentIndex() : -1);
  };
  connect(d_->model, &QAbstractItemModel::modelReset, this, resync);
  // A page turned is no change of the view: the current row may well be
  // off the page, and stays so.
  connect(d_->model, &QAbstractItemModel::rowsRemoved, this, [this, resync] {
    if (!d_->model->turning()) resync();
  });
  connect(d_->model, &QAbstractItemModel::rowsInserted, this, [this] {
    if (!d_->model->appending() && !d_->model->turning()) showSourceRow(d_->source->recordset().currentIndex());
  });
  connect(d_->model, &RecordsetModel::rowAdded, this, [this](int row) {
    runHandler([this, row] {
      d_->moving = true;
      d_->source->recordset().moveTo(row);
      d_->moving = false;
      d_->model->setMarkedRow(row);
    });
  });

  setColumnWidths(d_->widths);
  showSourceRow(source->recordset().currentIndex());
}

DataSource* BoundGrid::dataSource() const { return d_->source; }

// A programmatic move: the grid follows without raising a pick.
void BoundGrid::showSourceRow(int row) {
  if (!d_->model) return;
  QItemSelectionModel* sel = d_->table->selectionModel();
  const int column = std::max(0, d_->table->currentIndex().column());
  if (row >= 0 && row < d_->model->viewRows()) {
    d_->grid->showViewRow(row);
    const QModelIndex at =
        d_->model->index(d_->model->modelRowOf(row), std::min(column, d_->model->columnCount() - 1));
    // A grid that shows no selection (the printout's) follows the row
    // without marking a cell.
    const auto marking = d_->table->selectionMode() == QAbstractItemView::NoSelection
                             ? QItemSelectionModel::NoUpdate
                             : QItemSelectionModel::ClearAndSelect;
    if (d_->table->currentIndex().row() != at.row()) sel->setCurrentIndex(at, marking);
    d_->table->scrollTo(at);
    d_->model->setMarkedRow(row);
  } else {
    sel->clearCurrentIndex();
    d_->model->setMarkedRow(-1);
  }
}

void BoundGrid::userPicked(int row) {
  d_->picked = true;
  userMovedTo(row);
  emit RowColChange();
}

// The user's pick: the data source follows, and with it its bound fields.
// The add row stands for the place after the last row.
void BoundGrid::userMovedTo(int row) {
  if (!d_->model || !d_->source) return;
  Recordset& rs = d_->source->recordset();
  const int target = std::min(row, d_->model->viewRows());
  if (rs.currentIndex() != target || target == d_->model->viewRows()) {
    d_->moving = true;
    rs.moveTo(target);
    d_->moving = false;
  }
  d_->model->setMarkedRow(target < d_->model->viewRows() ? target : -1);
}

void BoundGrid::deleteSelectedRows() {
  QList<int> rows;
  for (const QModelIndex& i : d_->table->selectionModel()->selectedRows())
    if (const int row = d_->model->viewRowOf(i.row()); !d_->model->isAddRow(row)) rows << row;
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  for (int row : rows) d_->model->deleteViewRow(row);
}

QString BoundGrid::Caption() const { return d_->caption->text(); }

void BoundGrid::setCaption(const QString& text) {
  d_->caption->setText(text);
  d_->caption->setVisible(!text.isEmpty());
}

int BoundGrid::BackColor() const { return d_->back; }

void BoundGrid::setBackColor(int colour) {
  d_->back = colour;
  QPalette p = d_->table->palette();
  p.setColor(QPalette::Base, colourValue(colour));
  d_->table->setPalette(p);
}

bool BoundGrid::RecordSelectors() const { return d_->selectors; }

void BoundGrid::setRecordSelectors(bool on) {
  d_->selectors = on;
  d_->table->verticalHeader()->setVisible(on);
}

bool BoundGrid::AllowAddNew() const { return d_->add; }

void BoundGrid::setAllowAddNew(bool on) {
  d_->add = on;
  if (d_->model) d_->model->setAddRowShown(on);
}

bool BoundGrid::AllowUpdate() const { return d_->update; }

void BoundGrid::setAllowUpdate(bool on) {
  d_->update = on;
  if (d_->model) d_->model->setUpdatesAllowed(on);
}

bool BoundGrid::AllowDelete() const { return d_->remove; }
void BoundGrid::setAllowDelete(bool on) { d_->remove = on; }

void BoundGrid::setColumnWidths(const QList<int>& twipsWidths) {
  d_->widths = twipsWidths;
  if (!d_->model) return;
  QHeaderView* header = d_->table->horizontalHeader();
  for (int i = 0; i < twipsWidths.size() && i < d_->model->columnCount(); ++i)
    header->resizeSection(i, twips(twipsWidths[i]));
}

void BoundGrid::setScrollBarsShown(bool shown) {
  const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  d_->table->setHorizontalScrollBarPolicy(policy);
  d_->table->setVerticalScrollBarPolicy(policy);
}

void BoundGrid::setCellFont(const QFont& font) {
  d_->table->setFont(font);
  applyRowHeight();
}

void BoundGrid::setHeaderFont(const QFont& font) {
  d_->table->horizontalHeader()->setFont(font);
  d_->table->verticalHeader()->setFont(font);
  d_->caption->setFont(font);
}

// Rows as tall as the cell font needs and no taller, as on a plain grid.
void BoundGrid::applyRowHeight() {
  QHeaderView* rows = d_->table->verticalHeader();
  const int height = QFontMetrics(d_->table->font()).height() + 4;
  rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), height));
  rows->setDefaultSectionSize(height);
}

QTableView* BoundGrid::table() const { return d_->table; }
QLabel* BoundGrid::captionBar() const { return d_->caption; }

}  // namespace selvane
