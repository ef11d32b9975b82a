// Searching while an add or an edit is pending in the main window: the
// search requeries the main view, and the later "&Update" still stores the
// appointment as typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "add_driver.h"
#include "support/message_boxes.h"

namespace selvane::test {
namespace {

// Adds to AddDriver a way to seed calls rows and to run a name search in the search window, so a
// test can start an add or an edit in the main window, search, and then finish the pending step
// with the same button.
class SearchDuringCycle : public AddDriver {
 protected:
  void seed(const QString& invoice, const QString& name) {
    // Name and invoice go into the SQL text as they are, so the seeded values here hold no single
    // quote; every row is not done, on the same Monday time.
    program.db().exec(QStringLiteral("INSERT INTO calls (Day, Time, [Customer Name], Invoice, Done) VALUES "
                                     "('Monday', '1/13/2025 9:00:00 AM', '%1', '%2', 'No')")
                          .arg(name, invoice));
  }
  // Searches the names from the search window, then leaves it by "button".
  void searchNames(const QString& keyword, const QString& button) {
    trigger("mnuSearchServiceCalls");
    auto* box = findControl<QLineEdit>("frmSearch1", "txtSearch1");
    // An ASSERT inside this void helper returns only from the helper; the calling test goes on and
    // fails later.
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, keyword);
    auto* option = findControl<QRadioButton>("frmSearch1", "optByName");
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    QTest::mouseClick(findControl<QPushButton>("frmSearch1", "cmdSearch1"), Qt::LeftButton);
    settle();
    // Each caller seeds Ann and Bob and searches for "Bob", so exactly one row is listed, whatever
    // add or edit is still pending.
    EXPECT_EQ(main().Data1->recordset().RecordCount(), 1);
    // An empty button name leaves the search window open on the result.
    if (!button.isEmpty()) {
      QTest::mouseClick(findControl<QPushButton>("frmSearch1", button), Qt::LeftButton);
      settle();
    }
  }
};

struct LeaveBy {
  const char* name;
  const char* button;  // "" keeps the window open on the result
};

// Runs the add case once for each way of leaving the search window.
class SearchDuringAdd : public SearchDuringCycle, public ::testing::WithParamInterface<LeaveBy> {};

// Zed is typed into a new appointment, a search for Bob requeries the main view, and the second
// press of cmdNew acts as the update: no message box appears, the caption is back to "&Add New"
// and Zed is stored beside Ann and Bob.
TEST_P(SearchDuringAdd, UpdateStoresTheNewAppointment) {
  seed("1", "Ann");
  seed("2", "Bob");
  start();
  MessageBoxAnswerer answers;
  click("cmdNew");
  type("DBCCustomerName", "Zed");
  searchNames("Bob", GetParam().button);
  focusMain();
  click("cmdNew");
  EXPECT_EQ(answers.count(), 0) << answers.texts.join("|").toStdString();
  EXPECT_EQ(control<QPushButton>("cmdNew")->text(), "&Add New");
  EXPECT_EQ(rows("calls", {"Customer Name"}), QStringList({"Ann", "Bob", "Zed"}));
}

// The name generator uses each LeaveBy name, so the cases read StayOpen, Clear and Exit.
INSTANTIATE_TEST_SUITE_P(Leaving, SearchDuringAdd,
                         ::testing::Values(LeaveBy{"StayOpen", ""}, LeaveBy{"Clear", "cmdClear"},
                                           LeaveBy{"Exit", "cmdExit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 0 (Ann) is edited to Anna; the search for Bob hides that row from the view, yet the second
// cmdEdit still stores Anna.
TEST_F(SearchDuringCycle, EditOfARowTheSearchHidesIsStored) {
  seed("1", "Ann");
  seed("2", "Bob");
  start();
  MessageBoxAnswerer answers;
  pickGridRow(0);
  click("cmdEdit");
  type("DBCCustomerName", "Anna");
  searchNames("Bob", "");
  focusMain();
  click("cmdEdit");
  EXPECT_EQ(answers.count(), 0) << answers.texts.join("|").toStdString();
  EXPECT_EQ(rows("calls", {"Customer Name"}), QStringList({"Anna", "Bob"}));
}

}  // namespace
}  // namespace selvane::test
