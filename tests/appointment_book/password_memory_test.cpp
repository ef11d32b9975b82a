// Hashing a password needs 64 MiB. When the process may not have that much
// more memory, the user is told, the password stays as it was, and the
// program goes on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "platform/application.h"
#include "settings_help/frmChange.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// For its life the process may map only a little more memory than it has:
// far less than a password hash needs.
class MemoryLimit {
 public:
  MemoryLimit() {
    getrlimit(RLIMIT_AS, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = mappedBytes() + 24ull * 1024 * 1024;
    active_ = setrlimit(RLIMIT_AS, &tight) == 0;
  }
  ~MemoryLimit() { lift(); }
  void lift() {
    if (active_) setrlimit(RLIMIT_AS, &saved_);
    active_ = false;
  }
  bool active() const { return active_; }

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
    boxes.beforeAnswering([&] { limit.lift(); });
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
  MessageBoxAnswerer boxes;
  {
    MemoryLimit limit;
    ASSERT_TRUE(limit.active());
    boxes.beforeAnswering([&] { limit.lift(); });
    main.Timer4_Timer();
  }
  settle();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(main.carrier(Setting::Password).text(), "clear");
  EXPECT_NE(findWindow("frmPassword"), nullptr);
  EXPECT_FALSE(SelvaneApplication::ended());
}
