// The Help menu's two messages: the About box and where to report problems.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "appointment_book/frmSelvane.h"
#include "platform/application.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using test::settle;

namespace {

// One Help menu entry: the object name of its action and the exact title and text its message must
// carry.
struct MessageCase {
  const char* entry;
  const char* title;
  const char* text;
};

// One case per Help menu message; the texts are compared character for character.
const MessageCase kMessages[] = {
    {"mnuAbout", "About Selvane", "Selvane Scheduled Appointments\nVersion 1.0\nReleased 17 December 2026"},
    {"mnuReportProblems", "Selvane",
     "YOU CAN REPORT ALL PROBLEMS CONCERNING SELVANE BY SENDING EMAIL TO SUPPORT@SELVANE.EXAMPLE. PLEASE INCLUDE A "
     "BRIEF DESCRIPTION OF ACTION THAT CAUSED PROBLEM AND ITS RESULT."},
};

// What a message must leave as it was.
struct Snapshot {
  // Object names of the shown top-level windows, sorted in take so their listing order does not
  // matter.
  QStringList visibleWindows;
  // The texts of the main window's hidden carrier boxes, read in the fixed order of the list in
  // take.
  QStringList carriers;
  bool mainEnabled;
  int calls;
  int history;
  int directory;
  QStringList settings;

  static Snapshot take(test::Program& p) {
    Snapshot s;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) s.visibleWindows << w->objectName();
    s.visibleWindows.sort();
    frmSelvane& f = p.main();
    for (const char* c : {"txtSaveInvoice", "txtSaveMoniter", "txtPassword", "txtRecCount", "txtPhone"})
      s.carriers << f.findChild<QLineEdit*>(c)->text();
    s.mainEnabled = f.isEnabled();
    // Row counts of the three tables; a message must neither add nor drop rows.
    s.calls = p.db().count("calls");
    s.history = p.db().count("History");
    s.directory = p.db().count("CustBase");
    // The values stored for these keys, compared as they were read.
    for (const char* key : {"backup", "moniter", "password"}) s.settings << p.storedSetting(key);
    return s;
  }
  // Compares every field, so any one difference fails the check below.
  bool operator==(const Snapshot&) const = default;
};

}  // namespace

class HelpMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(HelpMessage, ShowsItsTextWithOneOkAndChangesNothing) {
  const MessageCase c = GetParam();
  test::Program p;
  // A stored counter and one call give the carriers and the record count values that a change
  // would show.
  p.setting("backup", "12");
  p.db().exec("INSERT INTO calls ([Customer Name], Phone) VALUES ('Ada', '555-0100')");
  frmSelvane& f = p.start();
  // The snapshot is taken once the start-up ticks have come: the record
  // count's first one and the password gate's.
  ASSERT_EQ(test::waitForText([&] { return f.findChild<QLineEdit*>("txtRecCount")->text(); }, "1"), "1");
  ASSERT_TRUE(test::passTheGatesTick(f));
  const Snapshot before = Snapshot::take(p);

  // Answers every message box with "OK" and records its title, text, buttons and icon.
  test::MessageBoxAnswerer answerer("OK");
  // Any number of times.
  for (int i = 0; i < 3; ++i) {
    f.findChild<QAction*>(c.entry)->trigger();
    settle();
  }
  // Three triggers and three boxes: each trigger raises exactly one message.
  ASSERT_EQ(answerer.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(answerer.texts[i], QString::fromUtf8(c.text));
    EXPECT_EQ(answerer.titles[i], c.title);
    EXPECT_EQ(answerer.buttons[i], QStringList{"OK"});
    EXPECT_EQ(answerer.icons[i], QMessageBox::NoIcon);
  }
  EXPECT_TRUE(Snapshot::take(p) == before);
  // Closing the message leaves the program running.
  EXPECT_FALSE(SelvaneApplication::ended());
}

INSTANTIATE_TEST_SUITE_P(All, HelpMessage, ::testing::ValuesIn(kMessages));

TEST(ReportProblems, AddressInCapitalsBetweenOneBlankAndTheFullStop) {
  test::Program p;
  frmSelvane& f = p.start();
  test::MessageBoxAnswerer answerer("OK");
  f.findChild<QAction*>("mnuReportProblems")->trigger();
  settle();
  ASSERT_EQ(answerer.count(), 1);
  const QString text = answerer.texts[0];
  EXPECT_TRUE(text.contains(" SENDING EMAIL TO SUPPORT@SELVANE.EXAMPLE. PLEASE INCLUDE A BRIEF"));
  EXPECT_EQ(text, text.toUpper()) << "all in capitals";
  EXPECT_FALSE(text.contains('\n')) << "one line";
  // Two blanks in a row would mean the pieces were joined with extra spacing.
  EXPECT_FALSE(text.contains("  ")) << "the pieces join without extra blanks";
}
