// The four browse buttons: each looks at the position before it moves.
#include "appointment_book/edit_fixture.h"
#include "support/main_window.h"

using namespace selvane;
using namespace selvane::test;

class BrowseButtons : public AppointmentBook {
 protected:
  // Clicks a button and returns the message boxes it raised.
  QStringList press(QAbstractButton* button, const QString& answer = QStringLiteral("OK")) {
    Boxes boxes(answer);
    click(button);
    return boxes.texts;
  }
  // Where the view stands: "BOF", "EOF" or the current row's employee.
  QString position() {
    // BOF is tested first, so an empty view, where BOF and atEOF both hold, reports "BOF" and
    // never "EOF".
    if (view().BOF()) return QStringLiteral("BOF");
    if (view().atEOF()) return QStringLiteral("EOF");
    return view().field(QStringLiteral("Employee"));
  }
};

// Cal is the last of three rows. The first Next from Cal moves to EOF without a box. Only once the
// view already stands at EOF does Next, or even Last, raise "End OF Files" and leave the position
// unchanged. Previous from EOF is still allowed and returns to Cal.
TEST_F(BrowseButtons, NextOnTheLastRowStepsOffSilentlyAndOnlyThenRefuses) {
  EXPECT_EQ(press(controls(*f).cmdLast), QStringList{});
  EXPECT_EQ(position(), "Cal");
  EXPECT_EQ(f->DBCEmployee->text(), "Cal");
  EXPECT_EQ(press(controls(*f).cmdNext), QStringList{});
  EXPECT_EQ(position(), "EOF");
  EXPECT_EQ(press(controls(*f).cmdNext), QStringList{"End OF Files"});
  EXPECT_EQ(position(), "EOF");
  EXPECT_EQ(press(controls(*f).cmdLast), QStringList{"End OF Files"});
  EXPECT_EQ(position(), "EOF");
  EXPECT_EQ(press(controls(*f).cmdPrevious), QStringList{});
  EXPECT_EQ(position(), "Cal");
}

// This mirrors the test above at the other end. First lands on Ann and Previous steps to BOF
// silently. From BOF, Previous and even First are refused, and Next then returns to Ann.
TEST_F(BrowseButtons, BackOnTheFirstRowStepsOffSilentlyAndOnlyThenRefuses) {
  EXPECT_EQ(press(controls(*f).cmdFirst), QStringList{});
  EXPECT_EQ(position(), "Ann");
  EXPECT_EQ(press(controls(*f).cmdPrevious), QStringList{});
  EXPECT_EQ(position(), "BOF");
  EXPECT_EQ(press(controls(*f).cmdPrevious), QStringList{"End OF Files"});
  EXPECT_EQ(press(controls(*f).cmdFirst), QStringList{"End OF Files"}) << "refused although rows exist";
  EXPECT_EQ(position(), "BOF");
  EXPECT_EQ(press(controls(*f).cmdNext), QStringList{});
  EXPECT_EQ(position(), "Ann");
  EXPECT_EQ(f->DBCEmployee->text(), "Ann");
}

// Two Next presses from Ann must visit Bob and then Cal with no box, so the view keeps the rows in
// the order Ann, Bob, Cal.
TEST_F(BrowseButtons, StepThroughTheViewInOrder) {
  press(controls(*f).cmdFirst);
  QStringList seen{position()};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(press(controls(*f).cmdNext), QStringList{});
    seen << position();
  }
  EXPECT_EQ(seen, (QStringList{"Ann", "Bob", "Cal"}));
  EXPECT_EQ(press(controls(*f).cmdPrevious), QStringList{});
  EXPECT_EQ(position(), "Bob");
  EXPECT_EQ(press(controls(*f).cmdFirst), QStringList{});
  EXPECT_EQ(position(), "Ann");
}

TEST_F(BrowseButtons, AnEmptyViewRefusesAllFourWhateverTheAnswer) {
  // The parameter matches no employee, so after Refresh the view holds no rows and stands at BOF
  // and EOF at once.
  f->Data1->setRecordSource("Select * From calls Where Employee = ?", {"Nobody"});
  f->Data1->Refresh();
  settle();
  // Both answers are tried to show that cancelling the box changes neither the refusal nor the
  // position.
  for (const QString answer : {QStringLiteral("OK"), QStringLiteral("Cancel")}) {
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(controls(*f).cmdFirst), static_cast<QAbstractButton*>(controls(*f).cmdPrevious),
          static_cast<QAbstractButton*>(controls(*f).cmdNext), static_cast<QAbstractButton*>(controls(*f).cmdLast)}) {
      SCOPED_TRACE((b->objectName() + " answered " + answer).toStdString());
      // A fresh Boxes for each button keeps the boxes apart, so each list must hold exactly one
      // entry.
      Boxes boxes(answer);
      click(b);
      EXPECT_EQ(boxes.texts, QStringList{"End OF Files"});
      EXPECT_EQ(boxes.titles, QStringList{"Selvane"});
      // This box offers OK and Cancel, unlike the OK-only "Select Record" box of the edit tests.
      EXPECT_EQ(boxes.buttons, QList<QStringList>{(QStringList{"OK", "Cancel"})});
      EXPECT_TRUE(view().BOF());
      EXPECT_TRUE(view().atEOF());
    }
  }
}

// Picking row 1 turns RecordSelectors on. Browsing must keep it on and must leave the caption and
// back colour set here unchanged.
TEST_F(BrowseButtons, LeaveTheFlagAndTheGridAlone) {
  pick(1);
  f->DBGridCalls->setCaption("Search Results");
  const int colour = f->DBGridCalls->BackColor();
  // From Bob, Next goes to Cal and a second Next steps silently to EOF. First from EOF then
  // returns to Ann, so the grid is checked after a walk past the end.
  for (QAbstractButton* b :
       {static_cast<QAbstractButton*>(controls(*f).cmdNext), static_cast<QAbstractButton*>(controls(*f).cmdNext),
        static_cast<QAbstractButton*>(controls(*f).cmdFirst)})
    press(b);
  EXPECT_EQ(position(), "Ann");
  EXPECT_TRUE(f->DBGridCalls->RecordSelectors());
  EXPECT_EQ(f->DBGridCalls->Caption(), "Search Results");
  EXPECT_EQ(f->DBGridCalls->BackColor(), colour);
}
