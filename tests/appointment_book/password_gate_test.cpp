// The password gate at start: the main window's one-shot tick, the password
// window and the stored form going back to the settings store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <optional>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/stored_password.h"
#include "platform/application.h"
#include "platform/twips.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using test::findControl;
using test::findWindow;
using test::settle;

namespace {

QTimer* gateTimer(frmSelvane& f) { return f.findChild<QTimer*>("Timer4"); }
QString carrier(frmSelvane& f) { return f.findChild<QLineEdit*>("txtPassword")->text(); }

// Starts the program with this value under "Password" (absent when none)
// and waits for the gate's one tick.
frmSelvane& startAndPassTheTick(test::Program& p, std::optional<QString> stored) {
  if (stored) p.setting("Password", *stored);
  frmSelvane& f = p.start();
  EXPECT_TRUE(selvane::test::waitUntil([&] { return !gateTimer(f)->isActive(); }));
  settle();
  return f;
}

QLabel* label() { return findControl<QLabel>("frmPassword", "lblPassword"); }
QLineEdit* input() { return findControl<QLineEdit>("frmPassword", "txtInputPassword"); }

// Types into the password box, as a user would, and clicks "&ok".
void tryPassword(const QString& text) {
  QLineEdit* box = input();
  ASSERT_NE(box, nullptr);
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  QTest::mouseClick(findControl<QPushButton>("frmPassword", "cmdPassword"), Qt::LeftButton);
  settle();
}

bool passwordWindowOpen() {
  QWidget* w = findWindow("frmPassword");
  return w && w->isVisible();
}

}  // namespace

class NoPassword : public ::testing::TestWithParam<std::optional<QString>> {};

TEST_P(NoPassword, NoWindowAndTheMainWindowStaysUsable) {
  test::Program p;
  frmSelvane& f = startAndPassTheTick(p, GetParam());
  EXPECT_EQ(findWindow("frmPassword"), nullptr);
  EXPECT_TRUE(f.isEnabled());
  EXPECT_EQ(carrier(f), GetParam().value_or(QString()));
  EXPECT_FALSE(gateTimer(f)->isActive());
}

INSTANTIATE_TEST_SUITE_P(All, NoPassword,
                         ::testing::Values(std::nullopt, std::optional<QString>(QString()),
                                           std::optional<QString>(QStringLiteral("0"))));

TEST(PasswordWindow, LayoutWhileAsking) {
  test::Program p;
  const QString stored = MakeStoredPassword("Open Sesame");
  frmSelvane& f = startAndPassTheTick(p, stored);
  QWidget* w = findWindow("frmPassword");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowTitleHint) << "no caption";
  EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint) << "no close box";
  EXPECT_FALSE(w->windowFlags() & Qt::WindowSystemMenuHint) << "no control box";
  EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint) << "keeps its border";
  // Place of the frame on the screen; size of the window.
  EXPECT_EQ(w->pos(), QPoint(twips(3435), twips(4890)));
  EXPECT_EQ(w->size(), QSize(twips(1995), twips(1005)));
  ASSERT_NE(w->windowHandle(), nullptr);
  EXPECT_EQ(w->windowHandle()->transientParent(), f.windowHandle()) << "kept above the main window";
  // Window systems keep only a dialog in front of the window it is
  // transient for; a plain window went behind the main window at a click.
  EXPECT_EQ(w->windowHandle()->type(), Qt::Dialog);

  EXPECT_EQ(label()->text(), " Enter Password");
  EXPECT_TRUE(label()->isVisible());
  EXPECT_EQ(label()->frameShape(), QFrame::Box);

  QLineEdit* box = input();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(box->font().bold());
  EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 8.25);
  EXPECT_TRUE(selvane::test::waitUntil([&] { return QApplication::focusWidget() == box; })) << "first in the tab order";
  QTest::keyClicks(box, "abc");
  EXPECT_EQ(box->displayText(), "***");

  auto* ok = findControl<QPushButton>("frmPassword", "cmdPassword");
  EXPECT_TRUE(ok->isVisible());
  EXPECT_EQ(ok->text(), "&ok");
  EXPECT_FALSE(ok->isDefault());
  EXPECT_FALSE(ok->autoDefault());

  auto* kept = findControl<QLineEdit>("frmPassword", "txtStoredPassword");
  EXPECT_FALSE(kept->isVisible());
  EXPECT_EQ(kept->text(), stored);

  // The main window waits, visible and disabled, its clock and count going on.
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.isEnabled());
  EXPECT_TRUE(f.findChild<QTimer*>("Timer1")->isActive());
  EXPECT_TRUE(f.findChild<QTimer*>("Timer3")->isActive());
  EXPECT_FALSE(gateTimer(f)->isActive()) << "the gate ticks once";
}

// The user clicks the main window while the password is asked: the password
// window stays in front and takes the keys typed next.
TEST(PasswordWindow, AClickOnTheMainWindowLeavesTheKeyboardWithThePasswordWindow) {
  test::Program p;
  frmSelvane& f = startAndPassTheTick(p, MakeStoredPassword("Open Sesame"));
  ASSERT_TRUE(passwordWindowOpen());
  QWidget* gate = findWindow("frmPassword");
  ASSERT_TRUE(selvane::test::waitUntil([&] { return QApplication::activeWindow() == gate; }));
  bool mainWasActive = false;
  const QMetaObject::Connection watch = QObject::connect(
      qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* now) { mainWasActive |= now == f.windowHandle(); });
  f.activateWindow();
  EXPECT_TRUE(selvane::test::waitUntil([&] { return mainWasActive && QApplication::activeWindow() == gate; }));
  QObject::disconnect(watch);
  ASSERT_TRUE(mainWasActive);
  ASSERT_EQ(QApplication::focusWidget(), input());
  QTest::keyClicks(QApplication::focusWidget(), "Open Sesame");
  QTest::mouseClick(findControl<QPushButton>("frmPassword", "cmdPassword"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(passwordWindowOpen());
  EXPECT_TRUE(f.isEnabled());
}

TEST(PasswordWindow, WrongTextsThenTheRightOne) {
  test::Program p;
  frmSelvane& f = startAndPassTheTick(p, MakeStoredPassword("Open Sesame"));
  ASSERT_TRUE(passwordWindowOpen());
  for (const char* wrong : {"open sesame", "Open Sesame ", "", "Open"}) {
    tryPassword(wrong);
    EXPECT_EQ(label()->text(), "Sorry Try Again") << wrong;
    EXPECT_EQ(input()->text(), wrong) << "the typed text stays";
    EXPECT_TRUE(passwordWindowOpen()) << wrong;
    EXPECT_FALSE(f.isEnabled()) << wrong;
  }
  // Enter in the box is not a click on "&ok".
  input()->clear();
  QTest::keyClicks(input(), "Open Sesame");
  QTest::keyClick(input(), Qt::Key_Return);
  settle();
  EXPECT_TRUE(passwordWindowOpen());

  tryPassword("Open Sesame");
  EXPECT_FALSE(passwordWindowOpen());
  EXPECT_EQ(findWindow("frmPassword"), nullptr) << "unloaded, not only hidden";
  EXPECT_TRUE(f.isEnabled());
  EXPECT_FALSE(gateTimer(f)->isActive());
  EXPECT_FALSE(SelvaneApplication::ended());
}

TEST(PasswordWindow, TheUserCannotCloseIt) {
  test::Program p;
  frmSelvane& f = startAndPassTheTick(p, MakeStoredPassword("pw"));
  QWidget* w = findWindow("frmPassword");
  ASSERT_NE(w, nullptr);

  EXPECT_FALSE(w->close()) << "a close request (Alt+F4, system menu) is refused";
  settle();
  ASSERT_TRUE(passwordWindowOpen());

  QTest::keyClick(input(), Qt::Key_Escape);
  QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
  settle();
  EXPECT_TRUE(passwordWindowOpen());
  EXPECT_FALSE(f.isEnabled());

  // Closing the main window behind it is no way round: it ends the program.
  tryPassword("pw");
  EXPECT_FALSE(passwordWindowOpen());
  EXPECT_TRUE(f.isEnabled());
}

TEST(PasswordGate, ClearValueOfAnEarlierVersionIsHashedAndStillOpens) {
  QString afterFirstRun;
  {
    test::Program p;
    frmSelvane& f = startAndPassTheTick(p, QStringLiteral("Secret"));
    // From the tick on the carrier holds the hash form.
    EXPECT_TRUE(IsHashForm(carrier(f))) << carrier(f).toStdString();
    EXPECT_TRUE(PasswordMatches("Secret", carrier(f)));
    ASSERT_TRUE(passwordWindowOpen());
    // This run still compares with the clear value read from the store.
    EXPECT_EQ(findControl<QLineEdit>("frmPassword", "txtStoredPassword")->text(), "Secret");

    tryPassword("secret");
    EXPECT_EQ(label()->text(), "Sorry Try Again");
    EXPECT_TRUE(passwordWindowOpen());
    tryPassword("Secret");
    EXPECT_FALSE(passwordWindowOpen());
    ASSERT_TRUE(f.isEnabled());

    QTest::mouseClick(f.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(SelvaneApplication::ended());
    afterFirstRun = p.storedSetting("password");
    EXPECT_TRUE(IsHashForm(afterFirstRun)) << afterFirstRun.toStdString();
    EXPECT_FALSE(afterFirstRun.contains("Secret"));
  }
  {
    // The next start with what the first one left.
    test::Program p;
    frmSelvane& f = startAndPassTheTick(p, afterFirstRun);
    EXPECT_EQ(carrier(f), afterFirstRun) << "a hash is not hashed again";
    tryPassword("secret");
    EXPECT_TRUE(passwordWindowOpen());
    tryPassword("Secret");
    EXPECT_FALSE(passwordWindowOpen());
    EXPECT_TRUE(f.isEnabled());
    f.findChild<QAction*>("mnuExit")->trigger();
    settle();
    EXPECT_EQ(p.storedSetting("password"), afterFirstRun);
  }
}

TEST(PasswordGate, StoreEmptiedAfterStartLetsTheUserIn) {
  // The carrier holds a password, but the store no longer does (another
  // copy of the program removed it): nothing can be asked for, and the
  // main window must not stay disabled.
  test::Program p;
  frmSelvane& f = startAndPassTheTick(p, QStringLiteral("0"));
  ASSERT_EQ(findWindow("frmPassword"), nullptr);
  f.findChild<QLineEdit*>("txtPassword")->setText(MakeStoredPassword("pw"));
  gateTimer(f)->start();
  ASSERT_TRUE(selvane::test::waitUntil([&] { return !gateTimer(f)->isActive(); }));
  EXPECT_TRUE(selvane::test::waitUntil([&] { return findWindow("frmPassword") == nullptr; }));
  settle();
  EXPECT_TRUE(f.isEnabled());
  EXPECT_FALSE(SelvaneApplication::ended());
}
