// Every scan a user starts (a search in each of the three search windows,
// the late check's "&Proceed", "&Refresh Grid" after another program
// wrote) lists its rows on a job of the file while the user waits, and the
// step that follows reads the whole result.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "appointment_book/frmSelvane.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/data_source.h"
#include "platform/engine/general_date.h"
#include "platform/file_jobs.h"
#include "platform/window_registry.h"
#include "support/program.h"
#include "support/seams.h"
#include "support/ui.h"

using namespace selvane;
using namespace selvane::test;

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 30, 0));

struct ScanCase {
  const char* what;
  const char* menu;     // the main window's entry that opens the window
  const char* window;
  const char* option;   // the field searched ("" for none)
  const char* keyword;  // typed into txtSearch1 (nullptr: no keyword box)
  const char* button;
  std::function<DataSource&()> view;
  const char* expected;  // counts the rows the step must list
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.what; }

DataSource& mainView() { return *Forms::get<frmSelvane>().Data1; }
DataSource& historyView() { return *Forms::get<frmHistory>().Data1; }
DataSource& directoryView() { return *Forms::get<frmCustBase>().dbCustBase; }

class ScansWait : public ::testing::TestWithParam<ScanCase> {
 protected:
  void SetUp() override {
    // Names ending in "son" on every other row; the odd rows are late.
    for (int i = 0; i < 12; ++i) {
      const QString name = QStringLiteral("%1 %2").arg(i).arg(i % 2 ? "Wilson" : "Miller");
      const QString time = GeneralDate::format(kNow.addSecs((i % 3 ? -60 : 60) * 60));
      p.db().exec(QStringLiteral("INSERT INTO calls ([Customer Name], Time, Done, Invoice) VALUES (%1, %2, 'No', %3)")
                      .arg(quoted(name), quoted(time), quoted(QString::number(i))));
      p.db().exec(QStringLiteral("INSERT INTO History ([Customer Name], Invoice) VALUES (%1, %2)")
                      .arg(quoted(name), quoted(QString::number(i))));
      p.db().exec(QStringLiteral("INSERT INTO CustBase (Name) VALUES (%1)").arg(quoted(name)));
    }
  }

  FixedTimeAndBeeps seams{kNow};
  Program p;
};

TEST_P(ScansWait, ListsTheWholeResultWhileTheUserWaits) {
  const ScanCase& c = GetParam();
  p.start();
  p.main().findChild<QAction*>(c.menu)->trigger();
  settle();
  if (*c.option) {
    // On the round indicator, where a click always lands on the button.
    auto* option = findControl<QRadioButton>(c.window, c.option);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }
  if (c.keyword) findControl<QLineEdit>(c.window, "txtSearch1")->setText(c.keyword);
  settle();
  int waits = 0;
  QObject::connect(FileJobs::of(p.db().path()).get(), &FileJobs::userWaits, [&] { ++waits; });

  QTest::mouseClick(findControl<QAbstractButton>(c.window, c.button), Qt::LeftButton);

  EXPECT_GE(waits, 1);
  const int expected = p.db().column(c.expected).value(0).toInt();
  ASSERT_GT(expected, 0);
  EXPECT_EQ(c.view().recordset().RecordCount(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScansWait,
    ::testing::Values(
        ScanCase{"ServiceCallSearch", "mnuSearchServiceCalls", "frmSearch1", "optByName", "*son", "cmdSearch1",
                 mainView, "SELECT count(*) FROM calls WHERE [Customer Name] LIKE '%son'"},
        ScanCase{"HistorySearch", "mnuViewHistory", "frmHistory", "OptByName", "*son", "cmdSearch", historyView,
                 "SELECT count(*) FROM History WHERE [Customer Name] LIKE '%son'"},
        ScanCase{"DirectorySearch", "mnuCustBase", "frmCustBase", "OptByName", "*son", "cmdSearch", directoryView,
                 "SELECT count(*) FROM CustBase WHERE Name LIKE '%son'"},
        ScanCase{"LateCheck", "mnuCheckForOverDue", "frmckforLate", "", nullptr, "cdmCheck", mainView,
                 "SELECT count(*) FROM calls WHERE CAST(Invoice AS INTEGER) % 3 <> 0"}));

// "&Refresh Grid" after another program added a row lists it too.
TEST(RefreshAfterAnotherProgram, ListsTheRowItWrote) {
  Program p;
  p.db().exec("INSERT INTO calls ([Customer Name], Invoice) VALUES ('Ann', '1')");
  p.start();
  p.db().exec("INSERT INTO calls ([Customer Name], Invoice) VALUES ('Bob', '2')");
  int waits = 0;
  QObject::connect(FileJobs::of(p.db().path()).get(), &FileJobs::userWaits, [&] { ++waits; });
  p.main().findChild<QAction*>("mnuRefresh")->trigger();
  EXPECT_GE(waits, 1);
  EXPECT_EQ(p.main().Data1->recordset().RecordCount(), 2);
}

}  // namespace
