/*
 * Tests the navigation bar that sits under a grid bound to a data source: its name and layout, how
 * First, Previous, Next and Last move both the recordset's current row and the grid's selection,
 * how it stops at the ends, and how it behaves on an empty view or after deletes. SetUp builds the
 * window, but rows are only inserted and the source only opened in open(), so each test calls open
 * before clicking. click finds a button by its object name and settles the event loop, so the grid
 * has caught up before any assertion reads it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/bound_grid.h"
#include "platform/data_navigator.h"
#include "platform/data_source.h"
#include "support/temp_db.h"
#include "support/ui.h"

using namespace selvane;

namespace {

// The directory window's arrangement: a grid with the data source's
// navigation bar under it.
class NavigatorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source is built but not opened here; open() seeds the rows first, so the first listing
    // already holds them.
    source = new DataSource("dbCustBase", "CustBase", &window);
    source->setDatabaseName(db.path());
    grid = new BoundGrid("dbGridCustBase", &window);
    grid->bind(source, {"Name", "Address", "Phone", "Misc Information"});
    bar = new DataNavigator(source, "Record Browser", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid, 1);
    layout->addWidget(bar);
  }

  void open(int rows) {
    // Row i gets the name "Name i" (three rows give Name 0, Name 1, Name 2), which the delete test
    // relies on to recognise the first row.
    for (int i = 0; i < rows; ++i) db.exec(QStringLiteral("INSERT INTO CustBase (Name) VALUES ('Name %1')").arg(i));
    source->open();
    window.show();
    // An ASSERT failing inside a helper returns only from the helper, so the calling test carries
    // on after a failed wait.
    ASSERT_TRUE(selvane::test::waitUntilExposed(&window));
    test::settle();
  }

  void click(const QString& button) {
    // Buttons are found by object name, so a misspelt name fails here rather than passing a null
    // pointer to mouseClick.
    auto* b = bar->findChild<QToolButton*>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    test::settle();
  }

  test::TempDatabase db;
  QWidget window;
  DataSource* source = nullptr;
  BoundGrid* grid = nullptr;
  DataNavigator* bar = nullptr;
};

TEST_F(NavigatorWindow, IsNamedAfterItsDataSourceAndShowsItsCaption) {
  open(0);
  // The bar's name is built from the data source's name with "Navigator" appended, not from its
  // caption.
  EXPECT_EQ(bar->objectName(), "dbCustBaseNavigator");
  EXPECT_EQ(window.findChild<DataNavigator*>("dbCustBaseNavigator"), bar);
  EXPECT_EQ(bar->caption(), "Record Browser");
  for (const char* name : {"First", "Previous", "Next", "Last"}) {
    auto* b = bar->findChild<QToolButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->parent(), bar) << name;
    EXPECT_TRUE(b->isVisible()) << name;
  }
  // The caption sits between the two backward and the two forward buttons.
  const int captionX = bar->findChild<QLabel*>()->x();
  EXPECT_LT(bar->findChild<QToolButton*>("Previous")->x(), captionX);
  EXPECT_GT(bar->findChild<QToolButton*>("Next")->x(), captionX);
}

TEST_F(NavigatorWindow, ButtonsMoveThroughTheViewAndStopAtItsEnds) {
  open(4);
  struct Step {
    const char* button;
    int row;
  };
  // Traced from row 0 over four rows: Next 1, Next 2, Last 3, two Nexts stay at 3, Previous 2,
  // First 0, two Previouses stay at 0, and a final Next reaches 1 again, showing that movement
  // resumes after clamping at an end.
  const Step steps[] = {{"Next", 1},     {"Next", 2},  {"Last", 3},     {"Next", 3},     {"Next", 3},
                        {"Previous", 2}, {"First", 0}, {"Previous", 0}, {"Previous", 0}, {"Next", 1}};
  const Recordset& rs = source->recordset();
  ASSERT_EQ(rs.currentIndex(), 0);
  for (const Step& s : steps) {
    click(s.button);
    EXPECT_EQ(rs.currentIndex(), s.row) << s.button;
    // BOF and EOF stay false after every click, so stopping at an end keeps the row on the first
    // or last record instead of moving past it.
    EXPECT_FALSE(rs.BOF()) << s.button;
    EXPECT_FALSE(rs.atEOF()) << s.button;
    // The grid's selection must follow the recordset after each click, not only the recordset's
    // own index.
    EXPECT_EQ(grid->table()->currentIndex().row(), s.row) << s.button;
  }
}

TEST_F(NavigatorWindow, ButtonsDoNothingOnAnEmptyView) {
  open(0);
  // Next and Previous come back after Last, so each direction is tried again once every button has
  // already been pressed on the empty view.
  for (const char* name : {"First", "Previous", "Next", "Last", "Next", "Previous"}) {
    click(name);
    EXPECT_EQ(source->recordset().RecordCount(), 0);
    EXPECT_FALSE(source->recordset().hasCurrentRow());
  }
}

TEST_F(NavigatorWindow, AfterADeleteNextAndPreviousFindARowAgain) {
  open(3);
  Recordset& rs = source->recordset();
  // Deleting the middle row leaves a gap where the current row was; Next must still move to a row
  // that exists.
  rs.moveTo(1);
  rs.Delete();
  click("Next");
  EXPECT_TRUE(rs.hasCurrentRow());
  rs.moveTo(1);
  rs.Delete();
  click("Previous");
  EXPECT_TRUE(rs.hasCurrentRow());
  // After the second delete at index 1, Previous has to settle on a surviving row, and the row
  // expected is the first one inserted.
  EXPECT_EQ(rs.field("Name"), "Name 0");
}

}  // namespace
