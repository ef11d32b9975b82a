/*
 * BoundGrid is tested against DataSource here: the grid shows the source's view in the columns
 * given, follows the recordset's moves, and raises RowColChange only for the user's picks by
 * mouse, keys or row markers. AllowUpdate, AllowAddNew and AllowDelete decide whether cells can be
 * typed into, whether a blank "*" row adds rows, and whether Delete removes the row whose marker
 * is selected. Other tests cover the caption bar, BackColor, fixed print widths, and a long view
 * the grid holds a page at a time. The GridWindow fixture seeds five rows and puts an invoice
 * combo on the same source, so a combo that follows the current row shows each pick.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "platform/bound_combo.h"
#include "platform/bound_grid.h"
#include "platform/data_source.h"
#include "platform/twips.h"
#include "support/temp_db.h"
#include "support/ui.h"

using namespace selvane;

namespace {

// The order of the fields is the order of the columns.
const QStringList kHistoryFields = {"time",     "day",      "Customer Name", "Address", "Phone",
                                    "Employee", "Comments", "Time_Taken",    "Invoice"};

// A window as the history window builds it: a grid over the History table,
// with a combo bound to one field of the same data source.
class GridWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row i gets time "1/i/2024 9:00", "Customer i" and invoice "10i", so row 4's invoice cell
    // reads "104".
    for (int i = 0; i < 5; ++i)
      db.exec(QStringLiteral("INSERT INTO History VALUES ('1/%1/2024 9:00', 'Monday', 'Customer %1', "
                             "'%1 Main St', '555-000%1', 'Ann', 'note %1', '', '10%1')")
                  .arg(i));
    window.setObjectName("frmHistory");
    source = new DataSource("Data1", "History", &window);
    source->setDatabaseName(db.path());
    grid = new BoundGrid("DBGridHistory", &window);
    invoice = new BoundCombo("txtInvoice", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid, 1);
    layout->addWidget(invoice);
    window.resize(900, 600);
  }

  // Tests set the grid's Allow flags before calling this, so they hold from the first fill.
  void open(const QStringList& fields = kHistoryFields) {
    grid->bind(source, fields);
    invoice->bindTo(source, "Invoice");
    source->open();
    window.show();
    ASSERT_TRUE(selvane::test::waitUntilExposed(&window));
    test::settle();
  }

  QTableView* table() const { return grid->table(); }
  QString cell(int row, int column) const { return table()->model()->index(row, column).data().toString(); }
  int current() const { return source->recordset().currentIndex(); }

  void clickCell(int row, int column) {
    const QModelIndex at = table()->model()->index(row, column);
    // Scrolling the cell into view first lets a click reach rows off screen.
    table()->scrollTo(at);
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(at).center());
    test::settle();
  }

  void clickMarker(int row) {
    QHeaderView* markers = table()->verticalHeader();
    // The centre of the row's marker in the vertical header.
    const QPoint at(markers->width() / 2, markers->sectionViewportPosition(row) + markers->sectionSize(row) / 2);
    QTest::mouseClick(markers->viewport(), Qt::LeftButton, {}, at);
    test::settle();
  }

  // Types into a cell as a user does: pick it, F2, the text, then the key
  // that leaves the cell.
  void typeInto(int row, int column, const QString& text, Qt::Key leave = Qt::Key_Return) {
    clickCell(row, column);
    QTest::keyClick(table(), Qt::Key_F2);
    // An editor exists only if the cell opened; without one the typing would go elsewhere.
    QLineEdit* editor = table()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the cell did not open for typing";
    // Selecting all first makes the typed text replace the cell's text.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, leave);
    test::settle();
  }

  test::TempDatabase db;
  QWidget window;
  DataSource* source = nullptr;
  BoundGrid* grid = nullptr;
  BoundCombo* invoice = nullptr;
};

TEST_F(GridWindow, ShowsTheViewInTheBoundColumnsHeadedByFieldName) {
  open();
  ASSERT_EQ(table()->model()->rowCount(), 5);
  ASSERT_EQ(table()->model()->columnCount(), 9);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(table()->model()->headerData(c, Qt::Horizontal).toString(), kHistoryFields[c]);
  EXPECT_EQ(cell(0, 0), "1/0/2024 9:00");
  EXPECT_EQ(cell(3, 2), "Customer 3");
  EXPECT_EQ(cell(4, 8), "104");
  // Cells are aligned to the left; only the horizontal bits of the alignment are compared.
  EXPECT_EQ(table()->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
}

TEST_F(GridWindow, ColumnsFollowTheFieldsGivenInAnyOrderAndCase) {
  // The field names match whatever their case, and each heading shows the name as given.
  open({"Invoice", "CUSTOMER NAME", "time"});
  ASSERT_EQ(table()->model()->columnCount(), 3);
  EXPECT_EQ(table()->model()->headerData(1, Qt::Horizontal).toString(), "CUSTOMER NAME");
  EXPECT_EQ(cell(2, 0), "102");
  EXPECT_EQ(cell(2, 1), "Customer 2");
  EXPECT_EQ(cell(2, 2), "1/2/2024 9:00");
}

TEST_F(GridWindow, FollowsProgrammaticMovesWithoutRaisingAPick) {
  open();
  QSignalSpy picks(grid, &BoundGrid::RowColChange);
  Recordset& rs = source->recordset();
  // Moves by the program carry the current cell along but raise no pick; a refresh goes back to
  // row 0.
  EXPECT_EQ(table()->currentIndex().row(), 0);
  rs.MoveLast();
  EXPECT_EQ(table()->currentIndex().row(), 4);
  rs.MovePrevious();
  EXPECT_EQ(table()->currentIndex().row(), 3);
  rs.moveTo(1);
  EXPECT_EQ(table()->currentIndex().row(), 1);
  source->Refresh();
  test::settle();
  EXPECT_EQ(table()->currentIndex().row(), 0);
  EXPECT_EQ(picks.count(), 0);
}

TEST_F(GridWindow, AMouseClickPicksTheRowAndBoundFieldsFollow) {
  open();
  QSignalSpy picks(grid, &BoundGrid::RowColChange);
  clickCell(3, 4);
  EXPECT_EQ(picks.count(), 1);
  EXPECT_EQ(current(), 3);
  EXPECT_EQ(invoice->text(), "103");
  // Clicking the row that is already current is a pick too.
  clickCell(3, 4);
  EXPECT_EQ(picks.count(), 2);
  EXPECT_EQ(current(), 3);
}

TEST_F(GridWindow, KeyboardMovesArePicks) {
  open();
  // The start cell is clicked before the spy exists, so its pick is not counted.
  clickCell(2, 1);
  QSignalSpy picks(grid, &BoundGrid::RowColChange);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int row;
  };
  const Case cases[] = {{Qt::Key_Down, {}, 3},
                        {Qt::Key_Up, {}, 2},
                        {Qt::Key_Up, {}, 1},
                        {Qt::Key_End, Qt::ControlModifier, 4},
                        {Qt::Key_Home, Qt::ControlModifier, 0}};
  int expectedPicks = 0;
  for (const Case& c : cases) {
    QTest::keyClick(table(), c.key, c.mods);
    test::settle();
    EXPECT_EQ(table()->currentIndex().row(), c.row);
    EXPECT_EQ(current(), c.row);
    // The invoice of row r is "10r": row 3 shows "103".
    EXPECT_EQ(invoice->text(), QStringLiteral("10%1").arg(c.row));
    EXPECT_EQ(picks.count(), ++expectedPicks);
  }
}

TEST_F(GridWindow, ClickingARowMarkerPicksTheRow) {
  open();
  // The row markers show only with RecordSelectors set.
  grid->setRecordSelectors(true);
  test::settle();
  QSignalSpy picks(grid, &BoundGrid::RowColChange);
  clickMarker(2);
  EXPECT_EQ(picks.count(), 1);
  EXPECT_EQ(current(), 2);
  EXPECT_TRUE(table()->selectionModel()->isRowSelected(2, {}));
}

TEST_F(GridWindow, RecordSelectorsShowAndHideTheMarkerColumn) {
  open();
  EXPECT_FALSE(grid->RecordSelectors());
  EXPECT_FALSE(table()->verticalHeader()->isVisible());
  // The left edge of the first column, in the grid's coordinates, before the markers show.
  const int leftOfFirstColumn = table()->viewport()->mapTo(grid, QPoint(0, 0)).x();
  // setProperty returns true only for a declared property, so "RecordSelectors" is one.
  ASSERT_TRUE(grid->setProperty("RecordSelectors", true));
  test::settle();
  EXPECT_TRUE(grid->property("RecordSelectors").toBool());
  EXPECT_TRUE(table()->verticalHeader()->isVisible());
  EXPECT_GT(table()->viewport()->mapTo(grid, QPoint(0, 0)).x(), leftOfFirstColumn);
  grid->setRecordSelectors(false);
  test::settle();
  EXPECT_FALSE(table()->verticalHeader()->isVisible());
}

TEST_F(GridWindow, AnEmptyCaptionShowsNoBar) {
  open();
  // With no caption the bar is hidden; a caption shows it and pushes the table down.
  EXPECT_FALSE(grid->captionBar()->isVisible());
  const int tableTop = table()->y();
  grid->setProperty("Caption", "<<<<RETURNED SEARCH RESULTS>>>>");
  test::settle();
  EXPECT_TRUE(grid->captionBar()->isVisible());
  EXPECT_EQ(grid->captionBar()->text(), "<<<<RETURNED SEARCH RESULTS>>>>");
  EXPECT_EQ(grid->Caption(), "<<<<RETURNED SEARCH RESULTS>>>>");
  EXPECT_GT(table()->y(), tableTop);
  grid->setCaption("");
  test::settle();
  EXPECT_FALSE(grid->captionBar()->isVisible());
  EXPECT_EQ(table()->y(), tableTop);
}

TEST_F(GridWindow, BackColorPaintsTheCellsLowByteRed) {
  open();
  struct Case {
    int value;
    QColor colour;
  };
  // The low byte of the value is red: 0xFF paints red, 0xFF0000 blue.
  const Case cases[] = {{0xFFFFFF, QColor(255, 255, 255)},
                        {0xFF, QColor(255, 0, 0)},
                        {0xFF00, QColor(0, 255, 0)},
                        {0xFF0000, QColor(0, 0, 255)}};
  for (const Case& c : cases) {
    grid->setProperty("BackColor", c.value);
    test::settle();
    EXPECT_EQ(grid->BackColor(), c.value);
    // Below the last row the grid shows nothing but its back colour.
    const QImage shot = table()->viewport()->grab().toImage();
    // Five rows fill only the top of a 600-pixel window, so a point near the viewport's bottom is
    // past the last row.
    const QPoint empty(shot.width() / 2, shot.height() - 5);
    EXPECT_EQ(QColor(shot.pixel(empty)), c.colour) << std::hex << c.value;
  }
}

TEST_F(GridWindow, AChangedCellReachesTheTableWhenLeft) {
  grid->setAllowUpdate(true);
  open();
  // Leaving with Tab ends the edit and writes the cell.
  typeInto(2, 3, "12 Elm Rd", Qt::Key_Tab);
  EXPECT_EQ(db.column("SELECT Address FROM History"),
            (QStringList{"0 Main St", "1 Main St", "12 Elm Rd", "3 Main St", "4 Main St"}));
  EXPECT_EQ(cell(2, 3), "12 Elm Rd");
  // Tab leaves the grid for the next control; the current cell stays.
  EXPECT_EQ(table()->currentIndex(), table()->model()->index(2, 3));
  // Tab passes the focus to the next control and the editor is closed.
  EXPECT_NE(window.focusWidget(), table());
  EXPECT_EQ(table()->viewport()->findChild<QLineEdit*>(), nullptr);
}

TEST_F(GridWindow, WithoutAllowUpdateCellsCannotBeChanged) {
  open();
  clickCell(1, 3);
  QTest::keyClick(table(), Qt::Key_F2);
  // Without AllowUpdate, F2 opens no editor and typed keys reach no cell.
  EXPECT_EQ(table()->viewport()->findChild<QLineEdit*>(), nullptr);
  QTest::keyClicks(table(), "xyz");
  test::settle();
  EXPECT_EQ(db.column("SELECT Address FROM History WHERE Address LIKE '%xyz%'"), QStringList{});
}

TEST_F(GridWindow, TypingIntoTheBlankRowAddsOneRow) {
  grid->setAllowAddNew(true);
  grid->setAllowUpdate(true);
  open();
  // AllowAddNew adds one blank row, marked "*", after the five rows.
  ASSERT_EQ(table()->model()->rowCount(), 6);
  EXPECT_EQ(table()->model()->headerData(5, Qt::Vertical).toString(), "*");
  // The apostrophe is kept as text through to the stored row.
  typeInto(5, 2, "Zed O'Hara", Qt::Key_Tab);
  ASSERT_EQ(db.count("History"), 6);
  // The next cell of the new row takes its text as a change of that row,
  // not as another new one.
  typeInto(5, 3, "42 Oak Ave");
  EXPECT_EQ(db.count("History"), 6);
  EXPECT_EQ(db.column("SELECT Address FROM History WHERE [Customer Name] = 'Zed O''Hara'"), QStringList{"42 Oak Ave"});
  // A new blank row follows the added one.
  EXPECT_EQ(table()->model()->rowCount(), 7);
  EXPECT_EQ(cell(5, 2), "Zed O'Hara");
  EXPECT_EQ(cell(6, 2), "");
  EXPECT_EQ(current(), 5);
}

TEST_F(GridWindow, LeavingTheBlankRowEmptyAddsNothing) {
  grid->setAllowAddNew(true);
  open();
  // Nothing typed and the cell left: no row is added and the blank row stays.
  typeInto(5, 1, "", Qt::Key_Return);
  clickCell(0, 0);
  EXPECT_EQ(db.count("History"), 5);
  EXPECT_EQ(table()->model()->rowCount(), 6);
}

TEST_F(GridWindow, WithoutAllowAddNewThereIsNoBlankRow) {
  open();
  EXPECT_EQ(table()->model()->rowCount(), 5);
  // The blank row comes and goes with the flag at once, with no refresh.
  grid->setAllowAddNew(true);
  EXPECT_EQ(table()->model()->rowCount(), 6);
  grid->setAllowAddNew(false);
  EXPECT_EQ(table()->model()->rowCount(), 5);
}

TEST_F(GridWindow, DeleteRemovesTheRowWhoseMarkerIsSelected) {
  grid->setAllowDelete(true);
  grid->setRecordSelectors(true);
  open();
  clickMarker(1);
  // Delete with the marker of row 1 selected removes that row from both the table and the grid.
  QTest::keyClick(table(), Qt::Key_Delete);
  test::settle();
  EXPECT_EQ(db.column("SELECT [Customer Name] FROM History"),
            (QStringList{"Customer 0", "Customer 2", "Customer 3", "Customer 4"}));
  ASSERT_EQ(table()->model()->rowCount(), 4);
  EXPECT_EQ(cell(1, 2), "Customer 2");
}

TEST_F(GridWindow, DeleteNeedsASelectedMarkerAndAllowDelete) {
  grid->setRecordSelectors(true);
  open();
  // Two refused deletes: a marker selected without AllowDelete, then AllowDelete with only a cell
  // selected.
  clickMarker(1);  // AllowDelete off
  QTest::keyClick(table(), Qt::Key_Delete);
  grid->setAllowDelete(true);
  clickCell(3, 2);  // only a cell selected
  QTest::keyClick(table(), Qt::Key_Delete);
  test::settle();
  EXPECT_EQ(db.count("History"), 5);
  EXPECT_EQ(table()->model()->rowCount(), 5);
}

TEST_F(GridWindow, ShowsRowsTheDataSourceAddsAndDeletes) {
  open();
  Recordset& rs = source->recordset();
  // A row added through the recordset shows at the end; deleting row 0 moves the others up.
  rs.AddNew();
  rs.setField("Customer Name", "Added");
  rs.Update();
  test::settle();
  ASSERT_EQ(table()->model()->rowCount(), 6);
  EXPECT_EQ(cell(5, 2), "Added");
  rs.moveTo(0);
  rs.Delete();
  test::settle();
  ASSERT_EQ(table()->model()->rowCount(), 5);
  EXPECT_EQ(cell(0, 2), "Customer 1");
  EXPECT_EQ(cell(4, 2), "Added");
}

TEST_F(GridWindow, ARefreshShowsRowsWrittenBehindTheGridsBack) {
  open();
  // Rows deleted by statement and inserted straight into the file show after Refresh.
  source->Execute("DELETE * FROM History");
  db.exec("INSERT INTO History (time, [Customer Name]) VALUES ('x', 'Only one')");
  source->Refresh();
  test::settle();
  ASSERT_EQ(table()->model()->rowCount(), 1);
  EXPECT_EQ(cell(0, 2), "Only one");
}

// Headings keep their regular face: moving the current cell from one
// column to another leaves every heading drawn exactly as before.
TEST_F(GridWindow, NoHeadingIsHighlightedForTheCurrentCell) {
  open();
  // Each grab is compared pixel for pixel with the first.
  auto headings = [this] { return table()->horizontalHeader()->grab().toImage(); };
  clickCell(0, 0);
  const QImage first = headings();
  clickCell(2, 3);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(headings(), first) << "a column heading changed with the current cell";
}

TEST_F(GridWindow, PrintLayoutHasFixedWidthsAndNoScrollBars) {
  open({"Day", "time", "Employee"});
  // The widths are in twips; twips() converts them to the pixels the table uses.
  grid->setColumnWidths({870, 1650, 1545});
  grid->setScrollBarsShown(false);
  // The window is far too small for the columns, so only the setting keeps the scroll bars hidden.
  window.resize(120, 80);
  test::settle();
  EXPECT_EQ(table()->columnWidth(0), twips(870));
  EXPECT_EQ(table()->columnWidth(1), twips(1650));
  EXPECT_EQ(table()->columnWidth(2), twips(1545));
  EXPECT_FALSE(table()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(table()->verticalScrollBar()->isVisible());
}

TEST(GridOverAnEmptyView, ShowsHeadersAndNoRows) {
  test::TempDatabase db;
  QWidget window;
  auto* source = new DataSource("Data1", "calls", &window);
  source->setDatabaseName(db.path());
  auto* grid = new BoundGrid("DBGridCalls", &window);
  grid->bind(source, {"Day", "Time"});
  source->open();
  window.show();
  test::settle();
  EXPECT_EQ(grid->table()->model()->rowCount(), 0);
  EXPECT_EQ(grid->table()->model()->headerData(1, Qt::Horizontal).toString(), "Time");
  // An empty view leaves the grid with no current cell.
  EXPECT_FALSE(grid->table()->currentIndex().isValid());
}

}  // namespace

namespace {

// The same window over a History too long for the grid to hold a header
// section per row: the grid shows it a page at a time.
class LongGridWindow : public GridWindow {
 protected:
  // Far more rows than the 256 the grid is expected to hold at once.
  static constexpr int kRows = 30'000;
  void SetUp() override {
    GridWindow::SetUp();
    // The recursive query counts i from 0 to kRows - 1, giving 30,000 rows "Customer i" with
    // invoice i; the five seeded rows are deleted first.
    db.exec(QStringLiteral("DELETE FROM History; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO History (time, [Customer Name], Invoice) "
                           "SELECT '1/1/2024 9:00', 'Customer ' || i, i FROM n")
                .arg(kRows - 1));
  }
  QScrollBar* bar() const { return table()->verticalScrollBar(); }
  // The text of the topmost row the table shows, in the name column.
  QString topName() const { return table()->indexAt(QPoint(2, 2)).siblingAtColumn(2).data().toString(); }
  // The name of the current row, in column 2.
  QString currentName() const { return table()->currentIndex().siblingAtColumn(2).data().toString(); }
};

}  // namespace

TEST_F(LongGridWindow, HoldsAPageNotARowPerRowAndScrollsThroughTheWholeView) {
  grid->setAllowAddNew(true);
  open();
  // The model holds a page of at most 256 rows, not the whole view.
  EXPECT_LE(table()->model()->rowCount(), 256);
  EXPECT_LE(table()->verticalHeader()->count(), 256);
  EXPECT_EQ(topName(), "Customer 0");
  // The scroll bar spans nearly the whole view, one step a row, so value 12,345 puts "Customer
  // 12345" at the top.
  EXPECT_GE(bar()->maximum(), kRows - 100);

  bar()->setValue(12'345);
  test::settle();
  EXPECT_EQ(topName(), "Customer 12345");
  bar()->setValue(bar()->maximum());
  test::settle();
  EXPECT_EQ(topName(), QStringLiteral("Customer %1").arg(bar()->maximum()));
  // The add row follows the last row, shown whole.
  const int last = table()->model()->rowCount() - 1;
  // The "*" add row is the last row of the final page.
  EXPECT_EQ(table()->model()->headerData(last, Qt::Vertical).toString(), "*");
  EXPECT_LE(table()->visualRect(table()->model()->index(last, 0)).bottom(), table()->viewport()->height());
}

TEST_F(LongGridWindow, PicksTypingAndMovesReachTheRowsShown) {
  grid->setAllowUpdate(true);
  open();
  // After scrolling to 20,000, row 3 of the page is row 20,003 of the view.
  bar()->setValue(20'000);
  test::settle();
  clickCell(3, 2);
  EXPECT_EQ(current(), 20'003);
  EXPECT_EQ(invoice->currentText(), "20003");

  // Typing into a cell writes that row and no other.
  typeInto(1, 3, "1 Elm");
  // Row 1 of the page is row 20,001 of the view, and only that row takes the address.
  EXPECT_EQ(db.column("SELECT [Customer Name] FROM History WHERE Address = '1 Elm'"),
            QStringList{"Customer 20001"});

  // The program moves the view: the grid shows the row, marked current.
  source->recordset().MoveLast();
  test::settle();
  EXPECT_EQ(currentName(), QStringLiteral("Customer %1").arg(kRows - 1));
  source->recordset().MoveFirst();
  test::settle();
  EXPECT_EQ(topName(), "Customer 0");
  EXPECT_EQ(currentName(), "Customer 0");

  // The keys: Ctrl+End to the last row, Up, Ctrl+Home, and Down past the
  // rows shown.
  clickCell(0, 2);
  QTest::keyClick(table(), Qt::Key_End, Qt::ControlModifier);
  test::settle();
  EXPECT_EQ(current(), kRows - 1);
  QTest::keyClick(table(), Qt::Key_Up);
  test::settle();
  EXPECT_EQ(current(), kRows - 2);
  EXPECT_EQ(currentName(), QStringLiteral("Customer %1").arg(kRows - 2));
  QTest::keyClick(table(), Qt::Key_Home, Qt::ControlModifier);
  test::settle();
  EXPECT_EQ(current(), 0);
  // Sixty downs go past the rows the viewport shows, so the grid scrolls to keep the current row
  // in sight.
  for (int i = 0; i < 60; ++i) QTest::keyClick(table(), Qt::Key_Down);
  test::settle();
  EXPECT_EQ(current(), 60);
  EXPECT_EQ(currentName(), "Customer 60");
  EXPECT_GT(bar()->value(), 0);
}
