// The history window itself: the record count, the row-picked flag through
// the other commands, the invoice box following the current row, "&Help",
// showing it again, a fresh start after it was closed, and the grid's
// first row and headings shown whole.
#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include "history_driver.h"
#include "platform/column_headings.h"
#include "platform/window_registry.h"
#include "settings_help/frmHelp.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// The caption the grid shows over a search result; the tests compare against it to tell a search
// view from the view of all rows.
const QString kSearchCaption = "<<<<RETURNED SEARCH RESULTS>>>>";

class HistoryWindow : public HistoryDriver {
 protected:
  // Seeds three History rows with invoices 11, 12 and 13, so "Wil*" finds 11 and 13 and "Daw*"
  // finds only 12, as the tests below expect.
  void seedThree() {
    seed("Wilson", "11");
    seed("Dawson", "12");
    seed("Wilma", "13");
  }
};

// --- the record count ---

TEST_F(HistoryWindow, CountsTheRowsWhileHiddenFromStartUp) {
  seedThree();
  // The rows are seeded before start-up and no open() follows: the window the registry holds is
  // loaded but never shown, and its count must still be filled in.
  program.start();
  frmHistory* hidden = WindowRegistry::instance().ifLoaded<frmHistory>();
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->isVisible());
  // The count is read through waitForText rather than at once, so a count filled in some time
  // after start-up still passes.
  EXPECT_EQ(waitForText([&] { return hidden->txtRecCount->text(); }, QString("3")), QString("3"));
}

TEST_F(HistoryWindow, CountFollowsTheView) {
  open();
  // Each step below changes the view and the count follows it: the empty table counts 0, a refresh
  // after seeding 3, "Wil*" 2, "Nobody" 0, and "&Clear" 3 again.
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("0")), QString("0"));

  seedThree();
  // The rows were written behind the window's back, so only the refresh brings them into the view.
  click("cmdRefresh");
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("3")), QString("3"));

  search("OptByName", "Wil*");
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("2")), QString("2"));

  search("OptByName", "Nobody");
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("0")), QString("0"));

  click("cmdClear");
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("3")), QString("3"));
}

// --- the row-picked flag ---

enum class Command { Refresh, Search, SearchWithoutOption, Clear, DeleteAllNo, DeleteAllYes, Help, ShownAgain };

// The names are indexed by the enumerator's value, so their order must match the order of Command.
void PrintTo(Command c, std::ostream* os) {
  const char* names[] = {"refresh", "search",     "search without option", "clear", "delete all, no", "delete all, yes",
                         "help",    "shown again"};
  *os << names[static_cast<int>(c)];
}

class FlagStays : public HistoryWindow, public ::testing::WithParamInterface<Command> {};

// A row is picked first; each command then runs once and the flag must still be set afterwards.
TEST_P(FlagStays, ThroughCommandsOtherThanDeleteCurrent) {
  seedThree();
  open();
  ASSERT_FALSE(picked());
  pickRow(1);
  ASSERT_TRUE(picked());
  // One answerer serves every case: "Yes" or "No" for the delete-all question, "OK" for any other
  // box, such as the one a search without an option raises.
  MessageBoxAnswerer answer(GetParam() == Command::DeleteAllYes  ? "Yes"
                            : GetParam() == Command::DeleteAllNo ? "No"
                                                                 : "OK");
  switch (GetParam()) {
    case Command::Refresh: click("cmdRefresh"); break;
    // "*" on the address field matches every row, so the view changes without losing rows.
    case Command::Search: search("optByAddress", "*"); break;
    case Command::SearchWithoutOption: click("cmdSearch"); break;
    case Command::Clear: click("cmdClear"); break;
    case Command::DeleteAllNo:
    case Command::DeleteAllYes: menu("mnuDeleteAll"); break;
    case Command::Help: click("cmdHelp"); break;
    // Opening a window that is already loaded is the "shown again" case.
    case Command::ShownAgain: open(); break;
  }
  // The window must still be loaded before its flag is read.
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(picked());
}

INSTANTIATE_TEST_SUITE_P(Commands, FlagStays,
                         ::testing::Values(Command::Refresh, Command::Search, Command::SearchWithoutOption,
                                           Command::Clear, Command::DeleteAllNo, Command::DeleteAllYes, Command::Help,
                                           Command::ShownAgain));

// --- closing and loading again ---

enum class Close { ExitButton, FileExit, CloseBox };

void PrintTo(Close c, std::ostream* os) {
  const char* names[] = {"exit button", "file exit", "close box"};
  *os << names[static_cast<int>(c)];
}

class Reload : public HistoryWindow, public ::testing::WithParamInterface<Close> {};

// The window is closed three ways and loaded again, and must start as a fresh window: all rows, no
// caption, no keyword, no option and no pick.
TEST_P(Reload, StartsAgainWithAllRowsAndNothingChosen) {
  seedThree();
  open();
  search("OptByName", "Daw*");
  pickRow(0);
  ASSERT_EQ(shownInvoices(), QStringList{"12"});

  switch (GetParam()) {
    case Close::ExitButton: click("cmdExit"); break;
    case Close::FileExit: menu("mnuExit"); break;
    case Close::CloseBox:
      window()->close();
      // Settling lets the close run before the test checks that the window is gone.
      settle();
      break;
  }
  // Each way of closing unloads the window, so the open() below builds a new one.
  ASSERT_EQ(window(), nullptr);

  open();
  EXPECT_EQ(shownInvoices(), (QStringList{"11", "12", "13"}));
  EXPECT_EQ(caption(), "");
  EXPECT_FALSE(picked());
  EXPECT_EQ(control<QLineEdit>("txtSearch1")->text(), "");
  for (const char* option : {"OptByName", "optByAddress", "optByPhone", "optByEmployee", "optByTime", "optByTimeTaken",
                             "optByComments", "optByDay"})
    EXPECT_FALSE(control<QRadioButton>(option)->isChecked()) << option;
  // A fresh window shows the table "History", unlike "&Clear", which sets the statement "Select *
  // From history".
  EXPECT_EQ(window()->Data1->RecordSource(), "History");
  EXPECT_EQ(waitForText([&] { return recordCount(); }, QString("3")), QString("3"));

  // And a delete before a new pick is refused.
  MessageBoxAnswerer answer("OK");
  // Nothing has been picked since the reload, so the delete is refused with "Select Record" and
  // the table keeps its three rows.
  menu("mnuDeleteCurrent");
  EXPECT_EQ(answer.texts, QStringList{"Select Record"});
  EXPECT_EQ(program.db().count("History"), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, Reload, ::testing::Values(Close::ExitButton, Close::FileExit, Close::CloseBox));

// --- showing again, help ---

TEST_F(HistoryWindow, ShowingItAgainKeepsTheSearch) {
  seedThree();
  open();
  search("OptByName", "Wil*");
  // The main window's menu entry shows the history window again while it is already shown; the
  // search, the keyword and the option must survive it.
  QAction* other = program.main().findChild<QAction*>("mnuAppointmentHistory");
  ASSERT_NE(other, nullptr);
  other->trigger();
  settle();
  EXPECT_EQ(shownInvoices(), (QStringList{"11", "13"}));
  EXPECT_EQ(caption(), kSearchCaption);
  EXPECT_EQ(control<QLineEdit>("txtSearch1")->text(), "Wil*");
  EXPECT_TRUE(control<QRadioButton>("OptByName")->isChecked());
}

class HelpOpens : public HistoryWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(HelpOpens, TheHelpWindowAndTheHistoryKeepsItsView) {
  seedThree();
  open();
  search("OptByName", "Wil*");
  // The parameter chooses the entry: true is the menu, false the button.
  if (GetParam()) menu("mnuHelp");
  else click("cmdHelp");

  QWidget* help = findWindow("frmHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // The help window is not modal, so the history window stays usable beside it.
  EXPECT_FALSE(help->isModal());
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(shownInvoices(), (QStringList{"11", "13"}));
  EXPECT_EQ(caption(), kSearchCaption);
}

// The name generator labels the cases "button" and "menu" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Entries, HelpOpens, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "menu" : "button"; });

// --- the invoice box ---

TEST_F(HistoryWindow, InvoiceBoxFollowsTheCurrentRow) {
  seedThree();
  open();
  auto* invoice = control<QLineEdit>("txtInvoice");
  // The invoice box shows the current row's invoice: row 0 holds 11.
  EXPECT_EQ(invoice->text(), "11");

  pickRow(2);
  EXPECT_EQ(invoice->text(), "13");

  auto* navigator = control<QWidget>("Data1Navigator");
  // The navigator's "First" button moves the current row back to row 0.
  QTest::mouseClick(navigator->findChild<QAbstractButton*>("First"), Qt::LeftButton);
  settle();
  EXPECT_EQ(invoice->text(), "11");

  search("OptByName", "Nobody");
  // A search that finds nothing leaves no current row, and the box goes empty.
  EXPECT_EQ(invoice->text(), "");
}

}  // namespace

// The grid's first row shows whole below the column headings, and every
// heading shows its whole text, set smaller where it is wider than its
// column ("Customer Name" in a column of 975 twips).
TEST_F(HistoryWindow, FirstRowAndEveryHeadingShowWhole) {
  // Thirty rows are more than the grid shows at once, so it can be scrolled.
  for (int i = 0; i < 30; ++i) seed(QStringLiteral("Customer %1").arg(i), QString::number(i));
  frmHistory& w = open();
  QTableView* table = w.DBGridHistory->table();
  auto* headings = dynamic_cast<ColumnHeadings*>(table->horizontalHeader());
  ASSERT_NE(headings, nullptr);
  // The first row's cell lies within the viewport, top and bottom.
  const QRect first = table->visualRect(table->model()->index(0, 0));
  EXPECT_GE(first.top(), 0);
  EXPECT_LE(first.bottom(), table->viewport()->height());
  // Both points are mapped into the window's coordinates, so the row's top can be compared with
  // the bottom edge of the headings.
  const QPoint headingsBottom = headings->mapTo(&w, QPoint(0, headings->height()));
  const QPoint rowTop = table->viewport()->mapTo(&w, first.topLeft());
  EXPECT_GE(rowTop.y(), headingsBottom.y());
  // Scrolled to the end, the top row shows whole as well, and the last.
  table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
  settle();
  // The cell at (1, 1) of the viewport is the topmost row shown after scrolling to the end.
  const QRect top = table->visualRect(table->indexAt(QPoint(1, 1)));
  EXPECT_GE(top.top(), 0);
  const QRect last = table->visualRect(table->model()->index(table->model()->rowCount() - 1, 0));
  EXPECT_LE(last.bottom(), table->viewport()->height());
  // No eliding: a heading's text is never cut short with dots.
  EXPECT_EQ(headings->textElideMode(), Qt::ElideNone);
  // The header margin is taken on both sides of the text when a heading's room is measured.
  const int margin = headings->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, headings);
  for (int c = 0; c < table->model()->columnCount(); ++c) {
    const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
    const QFont font = headings->headingFont(c);
    // The width of each heading's text in its own font must fit the section less two margins.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(text), headings->sectionSize(c) - 2 * margin) << text.toStdString();
    EXPECT_EQ(font.family(), headings->font().family());
    // A heading that already fits in the header's regular font, with a pixel to spare, keeps that
    // font unchanged.
    if (QFontMetrics(headings->font()).horizontalAdvance(text) <= headings->sectionSize(c) - 2 * margin - 1)
      EXPECT_EQ(font, headings->font()) << text.toStdString();
  }
  // Column 2 is "Customer Name", the heading that needs a smaller size.
  EXPECT_LT(headings->headingFont(2).pointSizeF(), headings->font().pointSizeF());
}
