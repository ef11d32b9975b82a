// Alt with a letter in the program's windows, sent as a user's keys are:
// where a menu title and a button share the letter the menu opens (the menu
// bar owns the Alt keys); elsewhere a button's letter presses it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "appointment_book/frmSearch1.h"
#include "appointment_book/frmSelvane.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/data_source.h"
#include "platform/window_registry.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

namespace selvane {
namespace {

// To whatever window has the keyboard, as the keyboard sends it.
void alt(Qt::Key key) {
  ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
  QTest::keyClick(static_cast<QWidget*>(nullptr), key, Qt::AltModifier);
  test::settle();
}

void makeActive(QWidget* window) {
  window->activateWindow();
  ASSERT_TRUE(selvane::test::waitUntilActive(window));
}

// Closes an open menu with Escape, as a user would, and goes back to the
// window (the headless platform gives no window the focus by itself).
void closeMenu(QWidget* window) {
  if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  test::settle();
  makeActive(window);
}

class MainWindowAltKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 3; ++i)
      p.db().exec(QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Done, Invoice) VALUES "
                                 "('Monday', '1/1/2026 9:00:00 AM', 'Ann', 'Customer %1', 'No', '%1')")
                      .arg(i));
    makeActive(&p.start());
  }
  QMenu* menu(const char* name) { return p.main().findChild<QMenu*>(name); }
  QAbstractButton* button(const char* name) { return p.main().findChild<QAbstractButton*>(name); }
  test::Program p;
};

// "&File" and "<< &First", "&Delete" and "&Delete", "&Appointments" and
// "&Add New": the menu opens and the button is not pressed.
TEST_F(MainWindowAltKeys, SharedLettersOpenTheMenus) {
  const std::pair<Qt::Key, std::pair<const char*, const char*>> cases[] = {
      {Qt::Key_F, {"mnuFile", "cmdFirst"}},
      {Qt::Key_D, {"mnuDelete", "cmd1Delete"}},
      {Qt::Key_A, {"mnuAppointments", "cmdNew"}},
  };
  for (const auto& [key, names] : cases) {
    QSignalSpy pressed(button(names.second), &QAbstractButton::clicked);
    alt(key);
    ASSERT_NE(menu(names.first), nullptr) << names.first;
    EXPECT_TRUE(menu(names.first)->isVisible()) << names.first;
    closeMenu(&p.main());
    EXPECT_EQ(pressed.count(), 0) << names.second;
    EXPECT_EQ(p.main().findChild<QAbstractButton*>("cmdNew")->text(), "&Add New");
  }
}

// "S&ettings" has no entries: Alt+E shows the settings window, "&Edit" is
// not pressed.
TEST_F(MainWindowAltKeys, SharedLetterOfSettingsShowsTheSettingsWindow) {
  QSignalSpy pressed(button("cmdEdit"), &QAbstractButton::clicked);
  test::MessageBoxAnswerer answers;
  alt(Qt::Key_E);
  QWidget* settings = test::findWindow("frmChange");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isVisible());
  EXPECT_EQ(pressed.count(), 0);
  EXPECT_EQ(answers.count(), 0);
  QTest::mouseClick(settings->findChild<QAbstractButton*>("cmdExit"), Qt::LeftButton);
}

// A button's own letter presses it: "&Next >" and "&Last >>" move through
// the appointments.
TEST_F(MainWindowAltKeys, AButtonsOwnLetterPressesIt) {
  Recordset& rows = p.main().Data1->recordset();
  ASSERT_EQ(rows.currentIndex(), 0);
  alt(Qt::Key_N);
  EXPECT_EQ(test::waitFor<int>([&] { return rows.currentIndex(); }, 1), 1);
  alt(Qt::Key_L);
  EXPECT_EQ(test::waitFor<int>([&] { return rows.currentIndex(); }, 2), 2);
  alt(Qt::Key_B);
  EXPECT_EQ(test::waitFor<int>([&] { return rows.currentIndex(); }, 1), 1);
}

// The other windows with a menu bar: "&Delete" is a menu title and a
// button of the directory, "&Help" a title and a button of the history.
TEST(TableWindowAltKeys, MenuTitlesOwnTheirLettersButtonsTheRest) {
  test::Program p;
  p.start();
  frmCustBase& directory = Forms::show<frmCustBase>();
  makeActive(&directory);
  QSignalSpy deletePressed(directory.cmdDelete, &QAbstractButton::clicked);
  alt(Qt::Key_D);
  EXPECT_TRUE(directory.mnuDelete->isVisible());
  closeMenu(&directory);
  EXPECT_EQ(deletePressed.count(), 0);
  QSignalSpy resetPressed(directory.cmdReset, &QAbstractButton::clicked);
  alt(Qt::Key_R);
  EXPECT_EQ(test::waitFor<int>([&] { return int(resetPressed.count()); }, 1), 1);

  frmHistory& history = Forms::show<frmHistory>();
  makeActive(&history);
  QSignalSpy helpPressed(history.cmdHelp, &QAbstractButton::clicked);
  alt(Qt::Key_H);
  QWidget* help = test::findWindow("frmHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(helpPressed.count(), 0);
  makeActive(&history);
  QSignalSpy refreshPressed(history.cmdRefresh, &QAbstractButton::clicked);
  alt(Qt::Key_R);
  EXPECT_EQ(test::waitFor<int>([&] { return int(refreshPressed.count()); }, 1), 1);
}

// The search window has no menu bar: "&Search" is pressed by Alt+S, and
// after its message box the keyword box has the keyboard again.
TEST(SearchWindowAltKeys, SearchIsPressedAndTheFocusComesBackAfterItsMessage) {
  test::Program p;
  p.start();
  frmSearch1& search = Forms::show<frmSearch1>();
  makeActive(&search);
  search.txtSearch1->setFocus();
  QTest::keyClicks(static_cast<QWidget*>(nullptr), "Wil");
  ASSERT_EQ(search.txtSearch1->text(), "Wil");
  {
    test::MessageBoxAnswerer answers;
    alt(Qt::Key_S);
    EXPECT_EQ(test::waitFor<int>([&] { return answers.count(); }, 1), 1);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.texts[0], "You Must Select a Field to Search");
  }
  ASSERT_TRUE(selvane::test::waitUntilActive(&search));
  QTest::keyClicks(static_cast<QWidget*>(nullptr), "*");
  EXPECT_EQ(search.txtSearch1->text(), "Wil*");
}

}  // namespace
}  // namespace selvane
