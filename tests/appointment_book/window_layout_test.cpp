// Every window as a user sees it with the installed fonts: every text whole
// in its control, no two controls over each other unless the window's design
// puts them so, every control inside its window or frame.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <functional>

#include "appointment_book/frmPassword.h"
#include "appointment_book/frmSearch1.h"
#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmStart.h"
#include "appointment_book/frmckforLate.h"
#include "appointment_book/stored_password.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/controls.h"
#include "platform/window_registry.h"
#include "settings_help/frmChange.h"
#include "settings_help/frmHelp.h"
#include "support/layout_check.h"
#include "support/main_window.h"
#include "support/program.h"
#include "support/seams.h"
#include "support/ui.h"

namespace selvane {
namespace {

using Overlaps = QList<QPair<QString, QString>>;

struct Case {
  const char* name;
  int rows;  // appointments, history rows and directory entries seeded
  std::function<QWidget*(test::Program&)> open;
  Overlaps placedOver;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void seed(test::Program& p, int rows) {
  for (int i = 1; i <= rows; ++i) {
    p.db().exec(QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Address, Phone, Comments, "
                               "Time_Taken, Invoice, Done) VALUES ('Wensday', '9/30/2026 3:00:00 PM', 'Employee "
                               "%1', 'Customer %1', '%1 Elm Street', '555-01%1', 'comment %1', '9/1/2026 9:00:00 "
                               "AM', '%1', 'No')")
                    .arg(i));
    p.db().exec(QStringLiteral("INSERT INTO History VALUES ('9/30/2026 3:00:00 PM', 'Wensday', 'Customer %1', "
                               "'%1 Elm Street', '555-01%1', 'Ann', 'comment %1', '', '%1')")
                    .arg(i));
    p.db().exec(QStringLiteral("INSERT INTO CustBase (Name, Address, Phone, [Misc Information]) VALUES ('%1 Customer', '%1 Elm Street', '555-01%1', 'misc')")
                    .arg(QChar('A' + i % 26)));
  }
}

template <class F>
QWidget* show(test::Program& p) {
  p.start();
  return &Forms::show<F>();
}

// The count's caption reaches down over the top of its box, and the four
// browse buttons stand over the "Browse Records" frame, as placed.
const Overlaps kMainPlaced = {{"Label1", "txtRecCount"},
                              {"cmdFirst", "frameBrowseRecords"},
                              {"cmdPrevious", "frameBrowseRecords"},
                              {"cmdNext", "frameBrowseRecords"},
                              {"cmdLast", "frameBrowseRecords"}};

class WindowLayout : public ::testing::TestWithParam<Case> {};

TEST_P(WindowLayout, TextsWholeNothingOverlapsEverythingInside) {
  const Case& c = GetParam();
  test::Program p;
  seed(p, c.rows);
  QWidget* window = c.open(p);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(selvane::test::waitUntilExposed(window));
  test::settle();
  const QStringList faults = test::layoutFaults(window, c.placedOver);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLayout,
    ::testing::Values(
        // "&OK" stands on the picture, at its lower right.
        Case{"Start",
             0,
             [](test::Program&) { return static_cast<QWidget*>(&Forms::show<frmStart>()); },
             {{"picture", "cmdOk"}}},
        Case{"MainEmpty", 0, [](test::Program& p) { return static_cast<QWidget*>(&p.start()); }, kMainPlaced},
        Case{"MainWith20Rows", 20, [](test::Program& p) { return static_cast<QWidget*>(&p.start()); }, kMainPlaced},
        // The monitor's warning: "WARNING!" over a red lamp and "reset".
        Case{"MainWithTheMonitorsWarning", 3,
             [](test::Program& p) {
               p.db().exec("INSERT INTO Overdue ([when], Done, TimeTaken) VALUES ('1/1/2020 9:00:00 AM', 'No', '')");
               frmSelvane& main = p.start();
               test::tickLateMonitor(main);
               EXPECT_EQ(main.findChild<QGroupBox*>("frameMoniter")->title(), "WARNING!");
               return static_cast<QWidget*>(&main);
             },
             kMainPlaced},
        Case{"LateCheck", 3, show<frmckforLate>, {}}, Case{"ServiceCallSearch", 3, show<frmSearch1>, {}},
        Case{"History", 20, show<frmHistory>, {{"txtInvoice", "DBGridHistory"}}},
        Case{"Directory", 20, show<frmCustBase>, {}},
        Case{"DirectoryWithALetterFilter",
             20,
             [](test::Program& p) {
               p.start();
               auto& d = Forms::show<frmCustBase>();
               QTest::mouseClick(d.findChild<QAbstractButton*>("cmdB"), Qt::LeftButton);
               return static_cast<QWidget*>(&d);
             },
             {}},
        Case{"Settings", 0, show<frmChange>, {}}, Case{"Help", 0, show<frmHelp>, {}},
        Case{"PasswordGate",
             0,
             [](test::Program& p) {
               p.setting("password", MakeStoredPassword("secret"));
               p.start();
               // The gate opens half a second after the main window.
               selvane::test::waitUntil([] { return test::findWindow("frmPassword") != nullptr; });
               return test::findWindow("frmPassword");
             },
             {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The longest English date and a full time with its AM/PM show whole in
// the clock's boxes and the scheduled-time box at their design sizes and in
// their design face; a locale's longer names are set smaller, never cut.
TEST(ClockBoxes, LongestTextsShowWhole) {
  test::FixedTimeAndBeeps at(QDateTime(QDate(2026, 9, 30), QTime(12, 59, 59)));
  test::Program p;
  frmSelvane& main = p.start();
  main.Timer1_Timer();
  auto* date = main.findChild<FittingLabel*>("picDate");
  auto* time = main.findChild<FittingLabel*>("picTime");
  auto* scheduled = main.findChild<QLineEdit*>("txtSTime");
  ASSERT_TRUE(date && time && scheduled);
  EXPECT_EQ(date->text(), "Wednesday, September 30, 2026");
  EXPECT_EQ(date->font().pointSizeF(), 8.25);
  EXPECT_EQ(time->font().pointSizeF(), 8.25);
  scheduled->setText("12/30/2026 12:59:59 PM");
  const QStringList english = test::layoutFaults(&main, kMainPlaced);
  EXPECT_TRUE(english.isEmpty()) << english.join('\n').toStdString();

  date->setFittedText("quarta-feira, 30 de setembro de 2026");
  EXPECT_LT(date->font().pointSizeF(), 8.25);
  EXPECT_TRUE(date->font().bold());
  const QStringList longer = test::layoutFaults(&main, kMainPlaced);
  EXPECT_TRUE(longer.isEmpty()) << longer.join('\n').toStdString();
}

// The lamp and its switch are the monitor frame's own controls, the browse
// buttons stand over theirs: all of them lie below the frame's top line, as
// drawn, and inside its edges.
TEST(MainWindowFrames, HoldTheirControlsBelowTheirTopLine) {
  test::Program p;
  frmSelvane& main = p.start();
  auto* monitor = main.findChild<QGroupBox*>("frameMoniter");
  const int monitorLine = test::drawnTopLine(monitor);
  ASSERT_GE(monitorLine, 0);
  for (const char* name : {"txtMoniter", "cmdMoniter"}) {
    auto* control = main.findChild<QWidget*>(name);
    ASSERT_EQ(control->parentWidget(), monitor) << name;
    EXPECT_GT(control->y(), monitorLine + 1) << name;
    EXPECT_TRUE(monitor->rect().contains(control->geometry())) << name;
  }
  auto* browse = main.findChild<QGroupBox*>("frameBrowseRecords");
  const int browseLine = browse->y() + test::drawnTopLine(browse);
  for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"}) {
    auto* button = main.findChild<QWidget*>(name);
    ASSERT_EQ(button->parentWidget(), browse->parentWidget()) << name;
    EXPECT_GT(button->y(), browseLine + 1) << name;
    EXPECT_TRUE(browse->geometry().contains(button->geometry())) << name;
  }
}

double luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Behind the password gate the main window is disabled: its captions, its
// clock and its fields stay readable on their backs, and still look
// disabled (lighter than enabled text).
TEST(DisabledCaptions, StayReadableBehindThePasswordGate) {
  test::Program p;
  p.setting("password", MakeStoredPassword("secret"));
  frmSelvane& main = p.start();
  ASSERT_TRUE(selvane::test::waitUntil([] { return test::findWindow("frmPassword") != nullptr; }));
  ASSERT_FALSE(main.isEnabled());
  main.Timer1_Timer();
  for (const char* name : {"Label1", "lblPresentTime", "lblPresentDate", "picTime", "picDate", "lblEmployee",
                           "lblSTime", "lblTimeTaken"}) {
    auto* label = main.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    ASSERT_FALSE(label->isEnabled()) << name;
    const QColor text = label->palette().color(QPalette::Disabled, label->foregroundRole());
    // The back the label shows: its own where it fills it, else the window's.
    QWidget* back = label->autoFillBackground() ? static_cast<QWidget*>(label) : label->parentWidget();
    const QColor ground = back->palette().color(QPalette::Disabled, back->backgroundRole());
    EXPECT_GE(contrast(text, ground), 4.5)
        << name << ": " << text.name().toStdString() << " on " << ground.name().toStdString();
    EXPECT_NE(text, label->palette().color(QPalette::Active, label->foregroundRole())) << name;
  }
}

// The face every window uses where MS Sans Serif is absent is the one the
// install script brings, never the much wider DejaVu Sans.
TEST(WindowFont, IsTheInstalledMetricCompatibleSans) {
  const QStringList families = QFontDatabase::families();
  if (families.contains("Microsoft Sans Serif")) GTEST_SKIP() << "the original face is installed";
  ASSERT_TRUE(families.contains("Liberation Sans")) << "fonts-liberation2 is not installed";
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
  EXPECT_EQ(QApplication::font().pointSizeF(), 8.25);
}

}  // namespace
}  // namespace selvane
