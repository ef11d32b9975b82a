// A search runs off the event loop while the user waits: its result is
// the whole result, read by the next step as a whole; the keys typed
// meanwhile arrive afterwards, all and in order; no tick of the window's
// timer runs inside it; the busy cursor shows while it runs.
#include <QGuiApplication>
#include <QTimer>

#include "history_driver.h"
#include "platform/file_jobs.h"
#include "platform/handler.h"

using namespace selvane;
using namespace selvane::test;

namespace {

class SearchWait : public HistoryDriver {
 protected:
  // Watches the waits of the history file's jobs: what the user sees and
  // does while a search runs, and how many ticks of the window's timer run.
  void watch(frmHistory& w) {
    jobs = FileJobs::of(w.Data1->DatabaseName());
    QObject::connect(w.tmrHistory, &QTimer::timeout, handler([this] {
                       ++ticks;
                       if (waiting) ++ticksInside;
                     }));
    QObject::connect(jobs.get(), &FileJobs::userWaits, [this, &w] {
      ++waits;
      waiting = true;
      const QCursor* cursor = QGuiApplication::overrideCursor();
      busyShown = cursor && cursor->shape() == Qt::WaitCursor;
      // The user types on while the search runs, and the timer is due.
      QTest::keyClicks(control<QLineEdit>("txtSearch1"), "xy");
      w.tmrHistory->start(0);
    });
  }

  std::shared_ptr<FileJobs> jobs;
  int waits = 0;
  bool waiting = false;
  bool busyShown = false;
  int ticks = 0;
  int ticksInside = 0;
};

TEST_F(SearchWait, ResultIsWholeAndInputAndTicksWaitForIt) {
  const char* names[] = {"Wilson", "Dawson", "Bill", "Jackson", "Anne"};
  for (int i = 0; i < int(std::size(names)); ++i) seed(names[i], QString::number(i + 1));
  frmHistory& w = open();
  choose("OptByName");
  typeKeyword("*son");
  watch(w);

  // Clicked without settling: the step is over when the click returns.
  QTest::mouseClick(control<QAbstractButton>("cmdSearch"), Qt::LeftButton);
  waiting = false;

  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(busyShown);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The step that reads the count after the search reads the whole result.
  EXPECT_EQ(w.Data1->recordset().RecordCount(), 3);
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "2", "4"}));
  EXPECT_EQ(caption(), "<<<<RETURNED SEARCH RESULTS>>>>");
  // The keys typed meanwhile have not reached the box yet...
  EXPECT_EQ(control<QLineEdit>("txtSearch1")->text(), "*son");
  EXPECT_EQ(ticksInside, 0);

  // ...and arrive now, all of them and in order; the timer ticks again.
  QTRY_COMPARE(control<QLineEdit>("txtSearch1")->text(), QString("*sonxy"));
  QTRY_VERIFY(ticks > 0);
  EXPECT_EQ(ticksInside, 0);
  // The tick that came after the search counts its whole result.
  QTRY_COMPARE(recordCount(), QString("3"));
}

// A search that finds nothing, and Clear after it, each list in full too.
TEST_F(SearchWait, ClearAfterASearchListsEveryRowAgain) {
  for (int i = 0; i < 4; ++i) seed("Smith", QString::number(i + 1));
  frmHistory& w = open();
  search("OptByName", "nobody");
  EXPECT_EQ(w.Data1->recordset().RecordCount(), 0);
  click("cmdClear");
  EXPECT_EQ(w.Data1->recordset().RecordCount(), 4);
  EXPECT_EQ(shownInvoices(), (QStringList{"1", "2", "3", "4"}));
}

}  // namespace
