// Message boxes belong to the window that asked: they stand in front of it
// (a dialog transient for it) and are wide enough for their title bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "appointment_book/frmSelvane.h"
#include "platform/title_bar.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using test::controls;

namespace {

// What the open box was like while the user looked at it.
struct SeenBox {
  QString text;
  int width = 0;
  QWindow* transientParent = nullptr;
  Qt::WindowType type = Qt::Widget;
};

// Answers the boxes that open while it lives with OK, noting each first.
class BoxWatcher {
 public:
  BoxWatcher() {
    answerer_.beforeAnswering([this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->windowHandle()) return;
      seen.push_back({box->text(), box->width(), box->windowHandle()->transientParent(), box->windowHandle()->type()});
    });
  }
  std::vector<SeenBox> seen;

 private:
  test::MessageBoxAnswerer answerer_;
};

// Wide enough for the window manager to show the title whole beside the
// window's icon and a few buttons as wide as the bar is high.
int titleBarNeeds(const QString& title) {
  const QFontMetrics bar(TitleBarFont());
  return bar.horizontalAdvance(title) + 4 * bar.height();
}

}  // namespace

TEST(OwnedWindows, SelectRecordStandsInFrontOfTheMainWindowWithItsTitleWhole) {
  test::Program p;
  frmSelvane& f = p.start();
  f.activateWindow();
  ASSERT_TRUE(selvane::test::waitUntilActive(&f));
  BoxWatcher boxes;
  QTest::mouseClick(controls(f).cmdEdit, Qt::LeftButton);
  test::settle();
  ASSERT_EQ(boxes.seen.size(), 1u);
  const SeenBox& box = boxes.seen.front();
  EXPECT_EQ(box.text, "Select Record");
  EXPECT_EQ(box.type, Qt::Dialog);
  EXPECT_EQ(box.transientParent, f.windowHandle());
  EXPECT_GE(box.width, titleBarNeeds("Selvane"));
}

TEST(OwnedWindows, NumbersOnlyStandsInFrontOfTheSettingsWindowWithItsTitleWhole) {
  test::Program p;
  frmSelvane& f = p.start();
  controls(f).mnuSettings->trigger();
  test::settle();
  QWidget* settings = test::findWindow("frmChange");
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(selvane::test::waitUntil([&] { return QApplication::activeWindow() == settings; }));
  BoxWatcher boxes;
  auto* entry = test::findControl<QLineEdit>("frmChange", "txtEnter");
  entry->setFocus();
  QTest::keyClicks(entry, "a");
  test::settle();
  ASSERT_EQ(boxes.seen.size(), 1u);
  const SeenBox& box = boxes.seen.front();
  EXPECT_EQ(box.text, "Numbers Only");
  EXPECT_EQ(box.type, Qt::Dialog);
  EXPECT_EQ(box.transientParent, settings->windowHandle());
  EXPECT_GE(box.width, titleBarNeeds("Selvane"));
}
