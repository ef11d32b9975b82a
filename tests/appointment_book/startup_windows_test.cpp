// The windows that start-up loads hidden (history, printout, directory) and
// the shells that the main window's menus show.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "appointment_book/frmPrint.h"
#include "appointment_book/frmSearch1.h"
#include "appointment_book/frmSelvane.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "settings_help/frmChange.h"
#include "settings_help/frmHelp.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using test::findWindow;
using test::settle;

namespace {

// Reads each column's horizontal header text from the grid's table model, in column order. The
// model is checked before `columnCount()` is called, so a grid with no model gives an empty list
// rather than a crash.
QStringList headersOf(BoundGrid* grid) {
  QStringList out;
  QAbstractItemModel* model = grid->table()->model();
  for (int c = 0; model && c < model->columnCount(); ++c) out << model->headerData(c, Qt::Horizontal).toString();
  return out;
}

// Inserts rows numbered from 1: row n gets January n, customer "C<n>" and invoice "<n>". For
// example, rows=3 writes C1..C3 with invoices "1".."3". Numbering restarts with each call, so a
// second call writes rows with the same values as the first call's opening rows.
void seedHistory(test::Program& p, int rows) {
  for (int i = 0; i < rows; ++i)
    p.db().exec(
        QString("INSERT INTO History (time, [Customer Name], Invoice) VALUES ('1/%1/2024 9:00:00 AM', 'C%1', '%1')")
            .arg(i + 1));
}

// Triggers the main window's menu action and lets pending events run. It then dereferences the
// registry's pointer unchecked, so the action must have loaded a frmHistory by the time `settle()`
// returns.
frmHistory& showHistory(frmSelvane& f) {
  f.findChild<QAction*>("mnuViewHistory")->trigger();
  settle();
  return *WindowRegistry::instance().ifLoaded<frmHistory>();
}

// Polls through `waitUntil` until the box shows exactly this text, and returns whether it ever
// did. This lets a test assert a value that appears only after events run, without a fixed sleep.
bool waitForText(QLineEdit* box, const QString& text) {
  return selvane::test::waitUntil([&] { return box->text() == text; });
}

}  // namespace

TEST(HistoryWindow, LayoutAsTheUserSeesIt) {
  test::Program p;
  frmSelvane& f = p.start();
  frmHistory& h = showHistory(f);
  // The caption must start with exactly 26 spaces ahead of the words. The padding is compared, not
  // trimmed.
  EXPECT_EQ(h.windowTitle(), QString(26, ' ') + "Selvane Appointment History");
  EXPECT_TRUE(h.windowState() & Qt::WindowMaximized);

  auto* grid = h.findChild<BoundGrid*>("DBGridHistory");
  ASSERT_NE(grid, nullptr);
  // All nine columns, in this order, with header texts as given.
  EXPECT_EQ(headersOf(grid), (QStringList{"time", "day", "Customer Name", "Address", "Phone", "Employee", "Comments",
                                          "Time_Taken", "Invoice"}));
  EXPECT_EQ(grid->Caption(), "");
  EXPECT_FALSE(grid->RecordSelectors());
  // Adding, editing and deleting are all enabled, even though record selectors start off.
  EXPECT_TRUE(grid->AllowAddNew() && grid->AllowUpdate() && grid->AllowDelete());

  auto* nav = h.findChild<DataNavigator*>("Data1Navigator");
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->caption(), "Browse Records");
  EXPECT_TRUE(nav->isVisible());

  // Each pair is an object name and its caption; the & marks the mnemonic letter.
  const std::pair<const char*, const char*> buttons[] = {{"cmdRefresh", "&Refresh"},
                                                         {"cmdExit", "&Exit"},
                                                         {"cmdSearch", "&Search"},
                                                         {"cmdClear", "&Clear"},
                                                         {"cmdHelp", "&Help"}};
  for (const auto& [name, caption] : buttons) {
    auto* b = h.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->text(), caption);
  }
  // The invoice box lies over the grid, in front of it.
  auto* invoice = h.findChild<QLineEdit*>("txtInvoice");
  ASSERT_NE(invoice, nullptr);
  EXPECT_TRUE(grid->geometry().contains(invoice->geometry()));
  EXPECT_TRUE(invoice->isVisible() && invoice->isEnabled());

  // Eight options in one group, none chosen at load.
  const QList<QRadioButton*> options = h.findChild<QGroupBox*>("frameSearchEngine")->findChildren<QRadioButton*>();
  // Exactly eight radio buttons sit inside the search-engine group box.
  ASSERT_EQ(options.size(), 8);
  for (QRadioButton* o : options) EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
  // Clicking one option and then another must leave only the second checked. This shows the eight
  // options exclude each other as one group.
  QTest::mouseClick(h.findChild<QRadioButton*>("optByTime"), Qt::LeftButton);
  QTest::mouseClick(h.findChild<QRadioButton*>("optByDay"), Qt::LeftButton);
  EXPECT_FALSE(h.findChild<QRadioButton*>("optByTime")->isChecked());
  EXPECT_TRUE(h.findChild<QRadioButton*>("optByDay")->isChecked());

  QStringList bar;
  // Only the top-level menu-bar texts are compared, in order, not their entries.
  for (QAction* a : h.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Delete", "&Help"}));
}

TEST(HistoryWindow, CountsItsRowsAndRefreshBringsNewOnes) {
  test::Program p;
  seedHistory(p, 2);
  frmSelvane& f = p.start();
  frmHistory& h = showHistory(f);
  auto* count = h.findChild<QLineEdit*>("txtRecCount");
  // The count is read from the two rows seeded before start-up. The wait covers the count being
  // filled in after the window shows.
  ASSERT_TRUE(waitForText(count, "2")) << count->text().toStdString();

  seedHistory(p, 1);  // a row written by someone else meanwhile
  QTest::mouseClick(h.findChild<QPushButton*>("cmdRefresh"), Qt::LeftButton);
  EXPECT_TRUE(waitForText(count, "3")) << count->text().toStdString();

  // Emptying the table covers the zero case: refresh must bring the count down to "0", not keep
  // the old value.
  p.db().exec("DELETE FROM History");
  QTest::mouseClick(h.findChild<QPushButton*>("cmdRefresh"), Qt::LeftButton);
  EXPECT_TRUE(waitForText(count, "0")) << count->text().toStdString();
}

TEST(HistoryWindow, PickingARowSetsTheFlagAndTheInvoiceFollows) {
  test::Program p;
  seedHistory(p, 3);
  frmSelvane& f = p.start();
  frmHistory& h = showHistory(f);
  auto* grid = h.findChild<BoundGrid*>("DBGridHistory");
  QTableView* table = grid->table();
  // Row 2 is the third seeded row and column 1 is "day". With rows shown in seeding order, its
  // invoice is "3", which the invoice box must copy.
  const QRect cell = table->visualRect(table->model()->index(2, 1));
  ASSERT_TRUE(cell.isValid());
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  settle();
  // Record selectors are off at load (see the layout test); picking a row turns them on.
  EXPECT_TRUE(grid->RecordSelectors());
  EXPECT_EQ(h.findChild<QLineEdit*>("txtInvoice")->text(), "3");
}

// The Help button and the Help menu-bar item both show frmHelp, and neither unloads the history
// window.
TEST(HistoryWindow, HelpShowsTheHelpWindowAndKeepsHistoryLoaded) {
  test::Program p;
  frmSelvane& f = p.start();
  frmHistory& h = showHistory(f);
  QTest::mouseClick(h.findChild<QPushButton*>("cmdHelp"), Qt::LeftButton);
  settle();
  ASSERT_NE(findWindow("frmHelp"), nullptr);
  EXPECT_TRUE(findWindow("frmHelp")->isVisible());
  // The first help window is closed so the check after the menu trigger depends only on that
  // trigger.
  findWindow("frmHelp")->close();
  settle();

  QAction* help = nullptr;
  for (QAction* a : h.menuBar()->actions())
    if (a->objectName() == "mnuHelp") help = a;
  ASSERT_NE(help, nullptr);
  // mnuHelp has no submenu, so triggering the menu-bar action itself must open help.
  EXPECT_EQ(help->menu(), nullptr) << "a menu-bar item without entries";
  help->trigger();
  settle();
  ASSERT_NE(findWindow("frmHelp"), nullptr);
  EXPECT_TRUE(findWindow("frmHelp")->isVisible());
  EXPECT_TRUE(WindowRegistry::instance().isLoaded<frmHistory>());
}

// The three ways a user can leave the history window.
enum class HistoryExit { Button, FileExit, CloseBox };

class HistoryExits : public ::testing::TestWithParam<HistoryExit> {};

// After each exit the window must be unloaded, not hidden, and reopening must build a fresh one.
// That fresh window has an empty search box, the database rebound to the program's path and the
// row count fetched again.
TEST_P(HistoryExits, UnloadTheWindowOnlyAndTheNextShowStartsAfresh) {
  test::Program p;
  seedHistory(p, 1);
  frmSelvane& f = p.start();
  frmHistory* h = &showHistory(f);
  // Typing text here lets the reopened window prove it is new: a hidden, reshown window would
  // still hold "keyword".
  h->findChild<QLineEdit*>("txtSearch1")->setText("keyword");
  switch (GetParam()) {
    case HistoryExit::Button: QTest::mouseClick(h->findChild<QPushButton*>("cmdExit"), Qt::LeftButton); break;
    case HistoryExit::FileExit: h->findChild<QAction*>("mnuExit")->trigger(); break;
    case HistoryExit::CloseBox: h->close(); break;
  }
  settle();
  // Both the registry and the window lookup must come back empty; a hidden window would still be
  // found.
  EXPECT_FALSE(WindowRegistry::instance().isLoaded<frmHistory>());
  EXPECT_EQ(findWindow("frmHistory"), nullptr);
  EXPECT_TRUE(f.isVisible()) << "closing another window never ends the program";

  // The old instance is gone, so the pointer is reassigned to the newly loaded window.
  h = &showHistory(f);
  EXPECT_EQ(h->findChild<QLineEdit*>("txtSearch1")->text(), "");
  EXPECT_EQ(h->Data1->DatabaseName(), p.db().path());
  EXPECT_TRUE(waitForText(h->findChild<QLineEdit*>("txtRecCount"), "1"));
}

INSTANTIATE_TEST_SUITE_P(All, HistoryExits,
                         ::testing::Values(HistoryExit::Button, HistoryExit::FileExit, HistoryExit::CloseBox));

// Start-up loads the print window but never shows it. Its data control reads the "calls" table.
TEST(PrintWindow, NeverShownWithItsFixedGridOverTheAppointments) {
  test::Program p;
  p.start();
  frmPrint* print = WindowRegistry::instance().ifLoaded<frmPrint>();
  ASSERT_NE(print, nullptr);
  EXPECT_FALSE(print->isVisible());
  EXPECT_EQ(print->windowTitle(), "Appointment Schedule");
  EXPECT_EQ(print->Data1->RecordSource(), "calls");

  auto* grid = print->findChild<BoundGrid*>("DBGridPrint");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(headersOf(grid),
            (QStringList{"Day", "Time", "Employee", "Customer Name", "Address", "Phone", "Comments", "Time_Taken"}));
  // The design rectangle is given in twips and converted the same way the window converts it, so
  // the comparison is in pixels.
  EXPECT_EQ(grid->geometry(), twipsRect(0, 0, 9495, 6495));
  EXPECT_FALSE(grid->RecordSelectors());
  EXPECT_EQ(grid->Caption(), "");
  // Design widths in twips for the eight columns in header order. Each is converted with `twips()`
  // before it is compared with the pixel width.
  const int widths[] = {870, 1650, 1545, 1545, 1545, 1095, 1545, 1545};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(grid->table()->columnWidth(c), twips(widths[c])) << c;
  EXPECT_EQ(grid->table()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->table()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// One entry has a lowercase name and one has an empty address and phone; both still count. The
// directory is loaded with both rows at start-up, before its menu entry is used.
TEST(DirectoryWindow, LoadedWithAllEntriesAndItsLayout) {
  test::Program p;
  p.db().exec("INSERT INTO CustBase (Name, Address, Phone) VALUES ('Baker', '1 Main St', '555'), ('adams', '', '')");
  frmSelvane& f = p.start();
  frmCustBase* d = WindowRegistry::instance().ifLoaded<frmCustBase>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->dbCustBase->RecordSource(), "Select * From custbase");
  // The record count is checked before the window is shown, so the data must already be fetched
  // while the window is hidden.
  EXPECT_EQ(d->dbCustBase->recordset().RecordCount(), 2);

  f.findChild<QAction*>("mnuCustBase")->trigger();
  settle();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), "Customer Directory");
  EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
  auto* grid = d->findChild<BoundGrid*>("dbGridCustBase");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Caption(), "Customer Information");
  EXPECT_EQ(headersOf(grid), (QStringList{"Name", "Address", "Phone", "Misc Information"}));
  EXPECT_FALSE(grid->RecordSelectors());
  auto* nav = d->findChild<DataNavigator*>("dbCustBaseNavigator");
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->caption(), "Record Browser");

  // Two columns of 13 letter buttons, A to M on the left; D is CMDd.
  for (int i = 0; i < 26; ++i) {
    const QString letter(QChar('A' + i));
    const QString name = letter == "D" ? QString("CMDd") : "cmd" + letter;
    auto* b = d->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    EXPECT_EQ(b->text(), letter);
    auto* first = d->findChild<QPushButton*>(i < 13 ? "cmdA" : "cmdN");
    EXPECT_EQ(b->x(), first->x()) << name.toStdString();
    EXPECT_EQ(b->y() > first->y(), i % 13 != 0) << name.toStdString();
  }
  // The A-to-M column must lie left of the N-to-Z column.
  EXPECT_LT(d->findChild<QPushButton*>("cmdA")->x(), d->findChild<QPushButton*>("cmdN")->x());
}

// `entry` is the main window's menu action and `window` is the object name to look up. The four
// numbers are the design position and client size in twips.
struct Shell {
  const char* entry;
  const char* window;
  const char* caption;
  int left, top, width, height;
};

class Shells : public ::testing::TestWithParam<Shell> {};

TEST_P(Shells, ShownWithTheirCaptionPlaceAndSize) {
  const Shell s = GetParam();
  test::Program p;
  frmSelvane& f = p.start();
  f.findChild<QAction*>(s.entry)->trigger();
  settle();
  QWidget* w = findWindow(s.window);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), s.caption);
  // `pos()` is the frame's top-left corner, compared with the design position converted from
  // twips.
  EXPECT_EQ(w->pos(), QPoint(twips(s.left), twips(s.top)));
  // The design size is the client area's; the frame lies around it,
  // whether the window manager's or, for a window without a control box,
  // the window's own.
  QWidget* client = w->findChild<QWidget*>("client");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->size(), QSize(twips(s.width), twips(s.height)));
}

// The three shells, each reached through its own main-window menu entry.
INSTANTIATE_TEST_SUITE_P(
    Windows, Shells,
    ::testing::Values(Shell{"mnuSearchServiceCalls", "frmSearch1", "SEARCH ENGINE", 1485, 4440, 5880, 1860},
                      Shell{"mnuSettings", "frmChange", "Selvane Settings", 2040, 1500, 6480, 4275},
                      Shell{"mnuSelvaneHelp", "frmHelp", "Selvane Help", 1515, 1725, 6690, 4140}));
