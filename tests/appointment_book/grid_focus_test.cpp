// Tab in the main grid goes on to the window's other controls and never
// moves the current appointment; Add New and Edit hand the keyboard to the
// first field of the appointment being entered.
#include "appointment_book/edit_fixture.h"
#include "support/main_window.h"

using namespace selvane;
using namespace selvane::test;

class GridFocus : public AppointmentBook {
 protected:
  void SetUp() override {
    AppointmentBook::SetUp();
    f->activateWindow();
    ASSERT_TRUE(selvane::test::waitUntilActive(f));
  }

  QTableView* grid() const { return f->DBGridCalls->table(); }
  // Whether a cell's editor is open in the grid.
  bool editorOpen() const {
    for (QWidget* w : grid()->viewport()->findChildren<QWidget*>())
      if (w->isVisible()) return true;
    return false;
  }
  static bool inside(QWidget* w, QWidget* area) { return w && (w == area || area->isAncestorOf(w)); }

  // One key on whatever holds the keyboard, as the user presses it.
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    settle();
  }
};

TEST_F(GridFocus, TabAndShiftTabLeaveTheGridAndKeepThePickedRow) {
  struct Case {
    const char* what;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Case& c : {Case{"Tab", Qt::NoModifier}, Case{"Shift+Tab", Qt::ShiftModifier}}) {
    SCOPED_TRACE(c.what);
    pick(0);
    ASSERT_TRUE(inside(QApplication::focusWidget(), f->DBGridCalls));
    press(Qt::Key_Tab, c.modifiers);
    EXPECT_FALSE(inside(QApplication::focusWidget(), f->DBGridCalls)) << "the first press leaves the grid";
    // Pressed on as the user did: the focus goes round the window, and the
    // grid, when the round comes back to it, is left again.
    for (int i = 1; i < 17; ++i) press(Qt::Key_Tab, c.modifiers);
    EXPECT_EQ(view().currentIndex(), 0);
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(f->DBCEmployee->text(), "Ann");
  }
  // The picked row is the one Delete removes.
  Boxes boxes("OK");
  click(controls(*f).cmd1Delete);
  EXPECT_EQ(callField("key-a", "Employee"), "<gone>");
  EXPECT_EQ(callField("key-b", "Employee"), "Bob");
}

TEST_F(GridFocus, TabOutOfACellBeingEditedLeavesTheGridOnTheSameRow) {
  pick(0);
  press(Qt::Key_F2);
  ASSERT_TRUE(editorOpen());
  press(Qt::Key_Tab);
  EXPECT_FALSE(editorOpen());
  EXPECT_FALSE(inside(QApplication::focusWidget(), f->DBGridCalls));
  EXPECT_EQ(view().currentIndex(), 0);
  EXPECT_EQ(grid()->currentIndex().row(), 0);
}

TEST_F(GridFocus, AddNewAndEditLeaveTheKeyboardInTheEmployeeField) {
  const QStringList callsBefore = rows("calls");
  pick(0);
  click(controls(*f).cmdNew);
  EXPECT_TRUE(inside(QApplication::focusWidget(), f->DBCEmployee));
  QTest::keyClicks(QApplication::focusWidget(), "Zed");
  settle();
  EXPECT_EQ(f->DBCEmployee->text(), "Zed");
  EXPECT_EQ(rows("calls"), callsBefore) << "the typing went into the new appointment, not into the grid";
  click(controls(*f).cmdNew);

  pick(1);
  click(controls(*f).cmdEdit);
  EXPECT_TRUE(inside(QApplication::focusWidget(), f->DBCEmployee));
}
