/*
 * Checks MsgBox, which shows a modal message box and returns the answer clicked. Its style number
 * is a sum: 0, 1 or 4 choose OK, OK/Cancel or Yes/No, and 48 or 64 add the warning or information
 * icon. A test either lets MessageBoxAnswerer record and click the box, or fires timers inside the
 * box's modal loop, since MsgBox returns only once answered. Further checks cover the default
 * title, the keys Escape and Return, returning focus to the asking window, and a minimum width
 * that fits the title.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/message_box.h"
#include "platform/title_bar.h"
#include "support/message_boxes.h"
#include "support/ui.h"

namespace selvane {
namespace {

// One parameter: the style passed, the buttons and icon it must show, the button to click and the
// answer that must come back.
struct Case {
  int style;
  QStringList buttons;  // as shown, in order
  int icon;             // QMessageBox::Icon
  QString click;        // without '&'
  MsgAnswer answer;
};

// Lets gtest describe a failing parameter by its style and click instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << "style " << c.style << ", click " << c.click.toStdString(); }

class MessageBoxStyles : public ::testing::TestWithParam<Case> {};

TEST_P(MessageBoxStyles, ShowTheirButtonsAndIconAndGiveTheAnswerClicked) {
  const Case& c = GetParam();
  test::MessageBoxAnswerer answerer(c.click);
  const MsgAnswer answer = MsgBox(QStringLiteral("Delete All Records?"), c.style, QStringLiteral("Selvane"));
  ASSERT_EQ(answerer.count(), 1);
  EXPECT_EQ(answerer.buttons.at(0), c.buttons);
  EXPECT_EQ(answerer.icons.at(0), c.icon);
  EXPECT_EQ(answerer.titles.at(0), "Selvane");
  EXPECT_EQ(answerer.texts.at(0), "Delete All Records?");
  EXPECT_EQ(answerer.objectNames.at(0), "MsgBox");
  EXPECT_EQ(answer, c.answer);
}

const QStringList kOk{"OK"};
const QStringList kOkCancel{"OK", "Cancel"};
// The Yes/No texts keep their mnemonic '&' and OK/Cancel carry none. The buttons are compared
// exactly as shown.
const QStringList kYesNo{"&Yes", "&No"};
constexpr int kNone = QMessageBox::NoIcon;
constexpr int kWarning = QMessageBox::Warning;
constexpr int kInformation = QMessageBox::Information;

// 4 + 48 must give Yes/No with the warning icon, and 1 + 64 OK/Cancel with the information icon,
// so buttons and icon combine independently.
INSTANTIATE_TEST_SUITE_P(
    MsgBox, MessageBoxStyles,
    ::testing::Values(Case{0, kOk, kNone, "OK", MsgAnswer::OK}, Case{1, kOkCancel, kNone, "OK", MsgAnswer::OK},
                      Case{1, kOkCancel, kNone, "Cancel", MsgAnswer::Cancel},
                      Case{4, kYesNo, kNone, "Yes", MsgAnswer::Yes}, Case{4, kYesNo, kNone, "No", MsgAnswer::No},
                      Case{48, kOk, kWarning, "OK", MsgAnswer::OK}, Case{64, kOk, kInformation, "OK", MsgAnswer::OK},
                      Case{4 + 48, kYesNo, kWarning, "No", MsgAnswer::No},
                      Case{1 + 64, kOkCancel, kInformation, "Cancel", MsgAnswer::Cancel}));

TEST(MsgBox, ShowsTheTitleGivenAndTheTextAsTyped) {
  test::MessageBoxAnswerer answerer;
  MsgBox(QStringLiteral("<b>O'Brien & Sons</b>"), 0, QStringLiteral("About Selvane"));
  ASSERT_EQ(answerer.count(), 1);
  EXPECT_EQ(answerer.titles.at(0), "About Selvane");
  EXPECT_EQ(answerer.texts.at(0), "<b>O'Brien & Sons</b>");
  EXPECT_EQ(MsgBox(QStringLiteral("Select Record")), MsgAnswer::OK);
  EXPECT_EQ(answerer.titles.at(1), "Selvane");  // the program's title unless told
}

TEST(MsgBox, WaitsForTheAnswerAsAModalBox) {
  bool answeredWhileOpen = false;
  // The timer fires inside the box's modal loop. The box is still visible then, and button 1 of
  // style 4 is No.
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    answeredWhileOpen = box->isVisible();
    QTest::mouseClick(box->buttons().at(1), Qt::LeftButton);
  });
  EXPECT_EQ(MsgBox(QStringLiteral("Delete All Records?"), 4), MsgAnswer::No);
  EXPECT_TRUE(answeredWhileOpen);
}

// Escape takes the way out that the box offers: OK, Cancel or No.
TEST(MsgBox, EscapeGivesTheBoxsWayOut) {
  // Style 0 has only OK, style 1's way out is Cancel, and Yes/No's is No with or without an icon.
  const std::pair<int, MsgAnswer> cases[] = {
      {0, MsgAnswer::OK}, {1, MsgAnswer::Cancel}, {4, MsgAnswer::No}, {4 + 48, MsgAnswer::No}};
  for (const auto& [style, expected] : cases) {
    // A poller is made for each case and destroyed at the end of its pass. It presses Escape every
    // 5 ms once a visible box is up.
    QTimer poller;
    QObject::connect(&poller, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible())
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poller.start(5);
    EXPECT_EQ(MsgBox(QStringLiteral("Numbers Only"), style), expected) << "style " << style;
  }
}

TEST(MsgBox, EnterTakesTheFirstButton) {
  // Return takes the first button shown: OK for style 1, Yes for style 4.
  const std::pair<int, MsgAnswer> cases[] = {{1, MsgAnswer::OK}, {4, MsgAnswer::Yes}};
  for (const auto& [style, expected] : cases) {
    QTimer poller;
    QObject::connect(&poller, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible())
        QTest::keyClick(box, Qt::Key_Return);
    });
    poller.start(5);
    EXPECT_EQ(MsgBox(QStringLiteral("Delete All Records?"), style), expected) << "style " << style;
  }
}

// A box raised from a window belongs to it; once answered, that window is
// active again with the focus where it was, so the user's next key lands
// there without a click.
TEST(MsgBox, BelongsToTheActiveWindowAndGivesTheFocusBack) {
  QWidget window;
  window.setObjectName("frmAsking");
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  second->move(0, 40);
  window.resize(200, 100);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(selvane::test::waitUntilActive(&window));
  // Focus goes to the second field, so giving it back to it differs from a default focus on the
  // first.
  second->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), second);

  QWidget* owner = nullptr;
  QTimer poller;
  QObject::connect(&poller, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
      owner = box->parentWidget();
      QTest::mouseClick(box->buttons().at(0), Qt::LeftButton);
    }
  });
  poller.start(5);
  MsgBox(QStringLiteral("Numbers Only"), 48);
  // Stopped so no later box in this test gets clicked.
  poller.stop();
  EXPECT_EQ(owner, &window);

  ASSERT_TRUE(selvane::test::waitUntilActive(&window));
  ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
  // Sent to whatever has the keyboard now, as a user's keys are.
  QTest::keyClicks(nullptr, "7");
  EXPECT_EQ(second->text(), "7");
  EXPECT_TRUE(first->text().isEmpty());
}

// However short the text, the box leaves the title bar room for the title
// whole beside the window's icon and buttons.
TEST(MsgBox, IsWideEnoughForItsTitle) {
  // The width needed is measured with the title bar's font, not the box's own.
  const QFontMetrics bar(TitleBarFont());
  struct Case {
    QString text, title;
  };
  for (const Case& c : {Case{"Select Record", "Selvane"}, Case{"Numbers Only", "Selvane"},
                        Case{"x", "About Selvane"}, Case{"OK", "A title a good deal longer than any text in it"}}) {
    SCOPED_TRACE(c.title.toStdString());
    test::MessageBoxAnswerer answerer;
    int width = 0;
    answerer.beforeAnswering([&] { width = QApplication::activeModalWidget()->width(); });
    MsgBox(c.text, MsgStyle::Exclamation, c.title);
    ASSERT_EQ(answerer.count(), 1);
    // Four bar heights beyond the title's advance leave room for the window's icon and buttons.
    // This holds even for the one-letter text "x".
    EXPECT_GE(width, bar.horizontalAdvance(c.title) + 4 * bar.height());
  }
}

}  // namespace
}  // namespace selvane
