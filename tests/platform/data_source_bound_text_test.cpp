// The bound text boxes: what counts as a change, the focus signal that the
// scheduled-time box fills itself on, and binding to a data source.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "support/temp_db.h"
#include "support/ui.h"

using namespace selvane;

TEST(BoundLineEdit, OnlyTheDataSourceShowingAValueIsNoChange) {
  BoundLineEdit box(QStringLiteral("txtPhone"));
  // showBoundValue is how the data source fills the box, so it must not raise the changed flag.
  box.showBoundValue("555-0100");
  EXPECT_EQ(box.text(), "555-0100");
  EXPECT_FALSE(box.boundTextChanged());

  // Typed text sets the flag, and it stays set until clearBoundTextChanged is called.
  QTest::keyClicks(&box, "1");
  EXPECT_TRUE(box.boundTextChanged()) << "typing is a change";
  box.clearBoundTextChanged();
  EXPECT_FALSE(box.boundTextChanged());

  // Unlike showBoundValue, a setText from code counts as an edit, even when it only empties the
  // box.
  box.setText("");
  EXPECT_TRUE(box.boundTextChanged()) << "a step clearing the box is a change too";
  EXPECT_EQ(box.boundText(), "");
  EXPECT_EQ(box.objectName(), "txtPhone");
}

TEST(BoundLineEdit, ALongValueReadsFromItsBeginning) {
  BoundLineEdit box(QStringLiteral("txtAddress"));
  // Even with 300 characters, the cursor is left at position 0, so the start of the value is what
  // shows.
  box.showBoundValue(QString(300, QLatin1Char('x')));
  EXPECT_EQ(box.cursorPosition(), 0);
}

TEST(BoundLineEdit, SignalsGotFocusEachTimeItReceivesTheFocus) {
  QWidget window;
  auto* time = new BoundLineEdit(QStringLiteral("txtSTime"), &window);
  auto* other = new BoundLineEdit(QStringLiteral("txtPhone"), &window);
  other->move(0, 40);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(selvane::test::waitUntilActive(&window));
  // The spy is made after the window is shown and active, so any focus the box gained while the
  // window appeared is not counted.
  QSignalSpy got(time, &BoundLineEdit::GotFocus);

  // Focus given to the other box does not emit GotFocus on this one; only this box's own focus
  // counts.
  other->setFocus();
  EXPECT_EQ(got.count(), 0);
  QTest::mouseClick(time, Qt::LeftButton);
  EXPECT_EQ(got.count(), 1);
  // Tab leaves the time box for the other box, following creation order; the ASSERT confirms this
  // so that the Backtab that follows is a real return.
  QTest::keyClick(&window, Qt::Key_Tab);  // away
  ASSERT_TRUE(other->hasFocus());
  QTest::keyClick(&window, Qt::Key_Backtab);  // and back
  EXPECT_EQ(got.count(), 2);
}

TEST(BoundTextEdit, IsSeveralLinesWithAVerticalScrollBar) {
  BoundTextEdit box(QStringLiteral("txtComments"));
  // The vertical scroll bar is always shown, even when the text fits.
  EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  box.showBoundValue("one\ntwo");
  EXPECT_EQ(box.text(), "one\ntwo");
  EXPECT_FALSE(box.boundTextChanged());
  QTest::keyClicks(&box, "x");
  EXPECT_TRUE(box.boundTextChanged());
  box.setText("set");
  EXPECT_EQ(box.boundText(), "set");
}

TEST(BoundTextBoxes, RebindingMovesTheBoxToTheOtherDataSource) {
  test::TempDatabase db;
  db.exec("INSERT INTO History (Invoice) VALUES ('10')");
  db.exec("INSERT INTO calls (Invoice) VALUES ('20')");
  QWidget window;
  // Two data sources read the same file, and each of their tables holds a single row, so the box's
  // text shows which source it is bound to.
  auto* history = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), &window);
  auto* calls = new DataSource(QStringLiteral("Data2"), QStringLiteral("calls"), &window);
  for (DataSource* s : {history, calls}) {
    s->setDatabaseName(db.path());
    s->open();
  }
  auto* invoice = new BoundLineEdit(QStringLiteral("txtInvoice"), &window);
  invoice->bindTo(history, QStringLiteral("Invoice"));
  EXPECT_EQ(invoice->text(), "10") << "binding to an open data source shows its current row";
  EXPECT_FALSE(invoice->boundTextChanged());

  // The column is named here in lower case and still finds Invoice, showing that field names are
  // matched without regard to case.
  invoice->bindTo(calls, QStringLiteral("invoice"));
  EXPECT_EQ(invoice->text(), "20");
  // Moving the old source's row must leave the box alone once it has been rebound.
  history->recordset().MovePrevious();
  EXPECT_EQ(invoice->text(), "20") << "the old data source no longer writes into the box";
  // AddNew and Update on History write an empty Invoice, so the box's "20" was not carried into
  // the old source's new row.
  history->recordset().AddNew();
  history->recordset().Update();
  EXPECT_EQ(db.column("SELECT Invoice FROM History ORDER BY rowid"), (QStringList{"10", ""}));
}
