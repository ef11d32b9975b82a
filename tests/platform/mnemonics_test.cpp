// Alt with a letter, sent as a user's keys are: a letter that a menu title
// and a button share opens the menu; a button's own letter presses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "support/ui.h"

namespace {

class AltKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    file = window.menuBar()->addMenu("&File");
    file->addAction("Exit");
    settings = window.menuBar()->addAction("S&ettings");  // a title without a menu
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    first = button(client, "<< &First", 0);
    edit = button(client, "&Edit", 1);
    next = button(client, "&Next >", 2);
    search = button(client, "&Search", 3);
    clear = button(client, "&Search Again", 4);
    window.resize(500, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(selvane::test::waitUntilActive(&window));
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  static QPushButton* button(QWidget* parent, const QString& caption, int place) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(10 + place * 95, 10, 90, 25);
    return b;
  }

  // As the keyboard sends it: to the window that has the focus.
  static void alt(Qt::Key key) {
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, Qt::AltModifier);
    selvane::test::settle();
  }

  QMainWindow window;
  QMenu* file;
  QAction* settings;
  QPushButton *first, *edit, *next, *search, *clear;
};

TEST_F(AltKeys, SharedLetterOpensTheMenuAndPressesNoButton) {
  QSignalSpy pressed(first, &QPushButton::clicked);
  QSignalSpy down(first, &QPushButton::pressed);  // a click on its way starts so
  alt(Qt::Key_F);
  EXPECT_TRUE(file->isVisible());
  EXPECT_EQ(pressed.count(), 0);
  EXPECT_EQ(down.count(), 0);
}

TEST_F(AltKeys, SharedLetterOfATitleWithoutMenuActsAtOnce) {
  QSignalSpy acted(settings, &QAction::triggered);
  QSignalSpy pressed(edit, &QPushButton::clicked);
  QSignalSpy down(edit, &QPushButton::pressed);
  alt(Qt::Key_E);
  EXPECT_EQ(acted.count(), 1);
  EXPECT_EQ(pressed.count(), 0);
  EXPECT_EQ(down.count(), 0);
}

TEST_F(AltKeys, AButtonsOwnLetterPressesIt) {
  QSignalSpy pressed(next, &QPushButton::clicked);
  alt(Qt::Key_N);
  EXPECT_EQ(selvane::test::waitFor<int>([&] { return int(pressed.count()); }, 1), 1);
  EXPECT_FALSE(file->isVisible());
}

// Two buttons with one letter and no menu title: the focus moves between
// them and neither is pressed, as on the classic platform.
TEST_F(AltKeys, ALetterOfTwoButtonsMovesTheFocusBetweenThem) {
  // A button pressed from the keyboard goes down and emits pressed() at
  // once and is clicked when its short animation ends: with neither button
  // pressed nor down when the keys are handled, no click is on its way.
  QSignalSpy onePressed(search, &QPushButton::pressed);
  QSignalSpy otherPressed(clear, &QPushButton::pressed);
  QSignalSpy one(search, &QPushButton::clicked);
  QSignalSpy other(clear, &QPushButton::clicked);
  alt(Qt::Key_S);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(focused == search || focused == clear);
  alt(Qt::Key_S);
  EXPECT_NE(QApplication::focusWidget(), focused);
  EXPECT_EQ(onePressed.count() + otherPressed.count(), 0);
  EXPECT_FALSE(search->isDown());
  EXPECT_FALSE(clear->isDown());
  EXPECT_EQ(one.count() + other.count(), 0);
}

}  // namespace
