// Hashing a password needs 64 MiB. When the process may not have that much
// more memory, the user is told, the password stays as it was, the gate
// stays as it was, and the program goes on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/stored_password.h"
#include "platform/application.h"
#include "settings_help/frmChange.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// Until a message box shows, the process may map only a little more memory
// than it has: far less than a password hash needs. The limit goes before
// the box is drawn: Qt draws large areas on threads of its own, and a new
// thread's stack alone is more than the limit leaves, so drawing under it
// would wait for a thread that never starts.
class MemoryLimit : public QObject {
 public:
  MemoryLimit() {
    getrlimit(RLIMIT_AS, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = mappedBytes() + 24ull * 1024 * 1024;
    active_ = setrlimit(RLIMIT_AS, &tight) == 0;
    qApp->installEventFilter(this);
  }
  ~MemoryLimit() override { lift(); }
  void lift() {
    if (active_) setrlimit(RLIMIT_AS, &saved_);
    active_ = false;
  }
  bool active() const { return active_; }
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(receiver)) lift();
    return false;
  }

 private:
  static unsigned long long mappedBytes() {
    QFile status("/proc/self/statm");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    return status.readAll().split(' ').value(0).toULongLong() * 4096ull;
  }
  rlimit saved_{};
  bool active_ = false;
};

}  // namespace

TEST(PasswordMemory, TheSettingsWindowReportsItAndKeepsThePassword) {
  Program program;
  frmSelvane& main = program.start();
  // The gate's own tick would hash the password put into the carrier below,
  // under the limit or after it: it comes first, as it does for a user.
  ASSERT_TRUE(passTheGatesTick(main));
  main.findChild<QAction*>("mnuSettings")->trigger();
  settle();
  auto* password = findControl<QLineEdit>("frmChange", "txtPassword");
  auto* add = findControl<QPushButton>("frmChange", "Command1");
  ASSERT_TRUE(password && add);
  main.carrier(Setting::Password).setText("kept");
  QTest::keyClicks(password, "new secret");

  MessageBoxAnswerer boxes;
  {
    MemoryLimit limit;
    ASSERT_TRUE(limit.active());
    QTest::mouseClick(add, Qt::LeftButton);
  }
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.titles[0], "Selvane");
  EXPECT_EQ(boxes.icons[0], QMessageBox::Warning);
  EXPECT_TRUE(boxes.texts[0].contains("not changed")) << boxes.texts[0].toStdString();
  EXPECT_EQ(main.carrier(Setting::Password).text(), "kept");
  EXPECT_FALSE(SelvaneApplication::ended());

  // With the memory back, the same click sets it.
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_NE(main.carrier(Setting::Password).text(), "kept");
}

TEST(PasswordMemory, AClearPasswordOfAnEarlierVersionStaysAndTheGateStillAsks) {
  Program program;
  program.setting("password", "clear");
  frmSelvane& main = program.start();
  // The gate's own tick comes when it will, with all the memory it needs;
  // once the user is through, the carrier is put back to the clear value
  // the store gave at start, for the tick under the limit below.
  ASSERT_TRUE(passTheGatesTick(main));
  auto* typed = findControl<QLineEdit>("frmPassword", "txtInputPassword");
  ASSERT_NE(typed, nullptr);
  QTest::keyClicks(typed, "clear");
  QTest::mouseClick(findControl<QPushButton>("frmPassword", "cmdPassword"), Qt::LeftButton);
  settle();
  ASSERT_EQ(findWindow("frmPassword"), nullptr);
  main.carrier(Setting::Password).setText("clear");

  MessageBoxAnswerer boxes;
  {
    MemoryLimit limit;
    ASSERT_TRUE(limit.active());
    main.Timer4_Timer();
  }
  settle();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(main.carrier(Setting::Password).text(), "clear");
  EXPECT_NE(findWindow("frmPassword"), nullptr);
  EXPECT_FALSE(SelvaneApplication::ended());
}

// The right password typed at the gate while the memory for its check
// cannot be had: the user is told so, is neither let in nor told the text
// is wrong, and the same click lets them in once the memory is back.
TEST(PasswordMemory, TheGateSaysItCannotCheckThePasswordAndStaysOpen) {
  Program program;
  program.setting("password", MakeStoredPassword("open sesame"));
  frmSelvane& main = program.start();
  ASSERT_TRUE(passTheGatesTick(main));
  auto* input = findControl<QLineEdit>("frmPassword", "txtInputPassword");
  auto* ok = findControl<QPushButton>("frmPassword", "cmdPassword");
  auto* label = findControl<QLabel>("frmPassword", "lblPassword");
  ASSERT_TRUE(input && ok && label);
  QTest::keyClicks(input, "open sesame");

  MessageBoxAnswerer boxes;
  {
    MemoryLimit limit;
    ASSERT_TRUE(limit.active());
    QTest::mouseClick(ok, Qt::LeftButton);
  }
  settle();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.titles[0], "Selvane");
  EXPECT_EQ(boxes.icons[0], QMessageBox::Warning);
  EXPECT_TRUE(boxes.texts[0].contains("not enough free memory to check the password")) << boxes.texts[0].toStdString();
  EXPECT_EQ(label->text(), " Enter Password") << "not called wrong";
  EXPECT_EQ(input->text(), "open sesame");
  QWidget* gate = findWindow("frmPassword");
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->isVisible());
  EXPECT_FALSE(main.isEnabled());
  EXPECT_FALSE(SelvaneApplication::ended());

  QTest::mouseClick(ok, Qt::LeftButton);
  settle();
  EXPECT_EQ(boxes.count(), 1);
  EXPECT_TRUE(main.isEnabled());
  gate = findWindow("frmPassword");
  EXPECT_TRUE(gate == nullptr || !gate->isVisible());
}
