// Start-up, the main window's settings at start, and the three ways out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "appointment_book/frmPrint.h"
#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmStart.h"
#include "appointment_book/frmckforLate.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/application.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using test::findControl;
using test::findWindow;
using test::settle;

namespace {

// Reads the monitor lamp's colour from the Base role of txtMoniter's palette.
QColor lampColour(frmSelvane& f) {
  auto* lamp = f.findChild<QLineEdit*>("txtMoniter");
  return lamp->palette().color(QPalette::Base);
}

// Returns the text of one of the hidden carrier edits of the main window.
QString carrier(frmSelvane& f, const char* name) { return f.findChild<QLineEdit*>(name)->text(); }

QTimer* timer(frmSelvane& f, const char* name) { return f.findChild<QTimer*>(name); }

// Clicks "&OK" on the start window as a user would, without touching the
// main window afterwards (it may never have come up).
void clickStartOk() {
  // The registry shows the start window, and the test clicks its OK button and lets events settle.
  // Nothing here waits for the main window.
  frmStart& start = WindowRegistry::instance().show<frmStart>();
  QTest::mouseClick(start.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
  settle();
}

}  // namespace

// The start window alone: frameless and maximised, a 640 by 480 picture at the top left, and only
// one button. The main window is not yet loaded.
TEST(StartWindow, ShowsThePictureAndOnlyOk) {
  test::Program p;
  frmStart& start = WindowRegistry::instance().show<frmStart>();
  settle();
  ASSERT_EQ(findWindow("frmStart"), &start);
  EXPECT_TRUE(start.isVisible());
  EXPECT_TRUE(start.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(start.windowState() & Qt::WindowMaximized);

  auto* picture = start.findChild<QLabel*>("picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixmap().size(), QSize(640, 480));
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 640, 480));  // unscaled, top left

  const QList<QPushButton*> buttons = start.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->objectName(), "cmdOk");
  EXPECT_EQ(buttons[0]->text(), "&OK");
  // The OK button's place is given in twips, like the main window's controls.
  EXPECT_EQ(buttons[0]->geometry(), twipsRect(7560, 5760, 1215, 375));
  // Until OK is pressed, the main window must not be loaded at all, not merely hidden.
  EXPECT_FALSE(WindowRegistry::instance().isLoaded<frmSelvane>());
}

// After OK, the start window is gone from both the window list and the registry, and the maximised
// main window carries its title.
TEST(StartWindow, OkUnloadsItAndShowsTheMainWindow) {
  test::Program p;
  frmSelvane& f = p.start();
  EXPECT_EQ(findWindow("frmStart"), nullptr);
  EXPECT_FALSE(WindowRegistry::instance().isLoaded<frmStart>());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.windowTitle(), "Selvane Scheduled Appointments");
  EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(SelvaneApplication::ended()) << "unloading the start window must not end the program";
}

// Neither Escape nor a close request (Alt+F4 through the window manager)
// takes the start window away: without it no window would be left while
// the program runs on. "&OK" still leads on afterwards.
TEST(StartWindow, RefusesEscapeAndCloseRequests) {
  test::Program p;
  frmStart& start = WindowRegistry::instance().show<frmStart>();
  settle();
  QTest::keyClick(&start, Qt::Key_Escape);
  // close() returns false when the close request is refused, so this also checks that the start
  // window stays put.
  EXPECT_FALSE(start.close());
  settle();
  ASSERT_EQ(findWindow("frmStart"), &start);
  EXPECT_TRUE(start.isVisible());
  EXPECT_FALSE(WindowRegistry::instance().isLoaded<frmSelvane>());

  // After the refused Escape and close, OK must still unload the start window and show the main
  // window.
  QTest::mouseClick(start.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
  settle();
  EXPECT_EQ(findWindow("frmStart"), nullptr);
  ASSERT_NE(findWindow("frmSelvane"), nullptr);
  EXPECT_TRUE(findWindow("frmSelvane")->isVisible());
}

// With nothing stored, the carriers start as "1", "0" and an empty password, and the monitor
// switch reads "off" with a black lamp. Exit then writes those same three values back and ends
// with code 0.
TEST(Startup, FirstStartWithAnEmptySettingsStore) {
  test::Program p;
  frmSelvane& f = p.start();
  EXPECT_EQ(carrier(f, "txtSaveInvoice"), "1");
  EXPECT_EQ(carrier(f, "txtSaveMoniter"), "0");
  EXPECT_EQ(carrier(f, "txtPassword"), "");
  EXPECT_EQ(f.findChild<QPushButton*>("cmdMoniter")->text(), "off");
  EXPECT_EQ(lampColour(f), QColor(Qt::black));
  EXPECT_FALSE(timer(f, "Timer2")->isActive()) << "the first activation stops the monitor";
  EXPECT_TRUE(timer(f, "Timer1")->isActive());
  EXPECT_TRUE(timer(f, "Timer3")->isActive());

  QTest::mouseClick(f.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(SelvaneApplication::ended());
  EXPECT_EQ(SelvaneApplication::endCode(), 0);
  EXPECT_EQ(p.storedSetting("backup"), "1");
  EXPECT_EQ(p.storedSetting("moniter"), "0");
  EXPECT_EQ(p.storedSetting("password"), "");
}

// Stored values reach the carriers unchanged as strings, for example "117" and "no". The password
// is stored under "Password", still reaches txtPassword, and is read back under "password" after
// exit.
TEST(Startup, StoredValuesReachTheCarriersAsReadAndGoBackAtExit) {
  test::Program p;
  p.setting("backup", "117");
  p.setting("Password", "0");
  p.setting("moniter", "no");
  frmSelvane& f = p.start();
  EXPECT_EQ(carrier(f, "txtSaveInvoice"), "117");
  EXPECT_EQ(carrier(f, "txtPassword"), "0");
  EXPECT_EQ(carrier(f, "txtSaveMoniter"), "no");

  f.findChild<QAction*>("mnuExit")->trigger();
  settle();
  EXPECT_EQ(p.storedSetting("backup"), "117");
  EXPECT_EQ(p.storedSetting("moniter"), "no");
  EXPECT_EQ(p.storedSetting("password"), "0");
}

// One stored monitor value with the switch caption, lamp colour and running state of Timer2 that
// it must produce.
struct MoniterCase {
  const char* stored;
  const char* caption;
  QColor lamp;
  bool monitorRuns;
};

class MoniterAtStart : public ::testing::TestWithParam<MoniterCase> {};

// The carrier always shows the stored value as it is, but the switch, the lamp and Timer2 follow
// that value only for the exact word listed in the table.
TEST_P(MoniterAtStart, SetsTheSwitchOnlyForTheExactWords) {
  const MoniterCase c = GetParam();
  test::Program p;
  p.setting("moniter", c.stored);
  frmSelvane& f = p.start();
  EXPECT_EQ(carrier(f, "txtSaveMoniter"), c.stored);
  EXPECT_EQ(f.findChild<QPushButton*>("cmdMoniter")->text(), c.caption);
  EXPECT_EQ(lampColour(f), c.lamp);
  // BackColor packs the colour with red in the low byte, green next and blue above it. Green (0,
  // 255, 0) gives 255 << 8 = 65280, and black gives 0.
  EXPECT_EQ(f.findChild<QLineEdit*>("txtMoniter")->property("BackColor").toInt(),
            c.lamp.red() | c.lamp.green() << 8 | c.lamp.blue() << 16);
  EXPECT_EQ(timer(f, "Timer2")->isActive(), c.monitorRuns);
}

// Only the lowercase "yes" turns the monitor on; "Yes", "YES" and "yes " with a trailing space all
// leave it off.
INSTANTIATE_TEST_SUITE_P(Values, MoniterAtStart,
                         ::testing::Values(MoniterCase{"yes", "on", QColor(0, 255, 0), true},
                                           MoniterCase{"no", "off", QColor(Qt::black), false},
                                           MoniterCase{"Yes", "off", QColor(Qt::black), false},
                                           MoniterCase{"YES", "off", QColor(Qt::black), false},
                                           MoniterCase{"yes ", "off", QColor(Qt::black), false}));

// The monitor starts running from a stored "yes". Each later activation of the main window keeps
// Timer2 running while the switch caption reads "on" and stops it once the caption reads "off".
TEST(Startup, ActivationStopsTheMonitorOnlyWhileTheSwitchReadsOff) {
  test::Program p;
  p.setting("moniter", "yes");
  frmSelvane& f = p.start();
  ASSERT_TRUE(timer(f, "Timer2")->isActive());

  // Coming back from another window of the program activates the main
  // window again.
  f.findChild<QAction*>("mnuSelvaneHelp")->trigger();
  settle();
  // Showing the main window again after the help window makes it active once more, which runs its
  // activation step.
  WindowRegistry::instance().showForm(f);
  settle();
  EXPECT_TRUE(timer(f, "Timer2")->isActive()) << "the switch reads \"on\"";

  // Only the caption changes here and the timer is left as it was, so stopping Timer2 on the next
  // activation shows that the step reads the caption.
  f.findChild<QPushButton*>("cmdMoniter")->setText("off");
  f.findChild<QAction*>("mnuSelvaneHelp")->trigger();
  settle();
  WindowRegistry::instance().showForm(f);
  settle();
  EXPECT_FALSE(timer(f, "Timer2")->isActive());
}

// Start-up opens the main window's three data sources and loads four further windows hidden. Each
// of their data sources points at the database file and is open.
TEST(Startup, LoadsTheFourHiddenWindowsWithTheirDataSourcesOnTheFile) {
  test::Program p;
  // One history row is seeded so that the hidden history window's record count has something to
  // reach.
  p.db().exec("INSERT INTO History (time, day, Invoice) VALUES ('1/2/2024 9:00:00 AM', 'Tuesday', '7')");
  frmSelvane& f = p.start();
  const QString path = p.db().path();
  auto& registry = WindowRegistry::instance();

  for (const char* name : {"Data1", "dbEmpName", "dbCustName"}) {
    auto* source = f.findChild<DataSource*>(name);
    ASSERT_NE(source, nullptr) << name;
    EXPECT_EQ(source->DatabaseName(), path) << name;
    EXPECT_TRUE(source->isOpen()) << name;
  }

  ASSERT_TRUE(registry.isLoaded<frmckforLate>());
  ASSERT_TRUE(registry.isLoaded<frmHistory>());
  ASSERT_TRUE(registry.isLoaded<frmPrint>());
  ASSERT_TRUE(registry.isLoaded<frmCustBase>());
  // Pairs each hidden window with the data source it owns, for the visibility and path checks
  // below.
  const std::pair<Form*, DataSource*> hidden[] = {
      {registry.ifLoaded<frmckforLate>(), registry.ifLoaded<frmckforLate>()->dbLate},
      {registry.ifLoaded<frmHistory>(), registry.ifLoaded<frmHistory>()->Data1},
      {registry.ifLoaded<frmPrint>(), registry.ifLoaded<frmPrint>()->Data1},
      {registry.ifLoaded<frmCustBase>(), registry.ifLoaded<frmCustBase>()->dbCustBase},
  };
  for (const auto& [window, source] : hidden) {
    EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_EQ(source->DatabaseName(), path) << window->objectName().toStdString();
  }
  // Opened at the end of their windows' load steps, which gave them the path.
  EXPECT_TRUE(registry.ifLoaded<frmckforLate>()->dbLate->isOpen());
  EXPECT_TRUE(registry.ifLoaded<frmHistory>()->Data1->isOpen());
  EXPECT_TRUE(registry.ifLoaded<frmPrint>()->Data1->isOpen());
  EXPECT_TRUE(registry.ifLoaded<frmCustBase>()->dbCustBase->isOpen());
  EXPECT_EQ(registry.ifLoaded<frmCustBase>()->dbCustBase->RecordSource(), "Select * From custbase");

  // The history window counts its rows from start-up on, although hidden.
  auto* count = registry.ifLoaded<frmHistory>()->findChild<QLineEdit*>("txtRecCount");
  // Polls because the count may not yet be set when start() returns. It must reach "1", the seeded
  // history row.
  EXPECT_TRUE(selvane::test::waitUntil([&] { return count->text() == "1"; })) << count->text().toStdString();
}

enum class WayOut { ExitButton, FileExit, CloseBox };

class WaysOut : public ::testing::TestWithParam<WayOut> {};

// Whichever way out is taken, the three carriers' current values are written as the stored
// settings, the program ends with code 0, and no window stays visible.
TEST_P(WaysOut, WriteTheThreeKeysAndEndTheProgramWithEveryWindow) {
  test::Program p;
  // The "5" read at start is overwritten below by "42", which shows that exit writes the carrier's
  // current value, not the value read at start.
  p.setting("backup", "5");
  frmSelvane& f = p.start();
  // Other windows open meanwhile; none of them may hold the program back.
  f.findChild<QAction*>("mnuAppointmentHistory")->trigger();
  f.findChild<QAction*>("mnuSearchServiceCalls")->trigger();
  f.findChild<QAction*>("mnuSelvaneHelp")->trigger();
  settle();
  ASSERT_NE(findWindow("frmHistory"), nullptr);
  // What the settings window and the add cycle leave in the carriers is
  // what goes out.
  f.findChild<QLineEdit*>("txtSaveInvoice")->setText("42");
  f.findChild<QLineEdit*>("txtSaveMoniter")->setText("yes");
  f.findChild<QLineEdit*>("txtPassword")->setText("stored-form");

  switch (GetParam()) {
    case WayOut::ExitButton: QTest::mouseClick(f.findChild<QPushButton*>("cmdExit"), Qt::LeftButton); break;
    case WayOut::FileExit: f.findChild<QAction*>("mnuExit")->trigger(); break;
    // close() sends the same close event as the window's close box.
    case WayOut::CloseBox: f.close(); break;
  }
  settle();

  EXPECT_TRUE(SelvaneApplication::ended());
  EXPECT_EQ(SelvaneApplication::endCode(), 0);
  EXPECT_EQ(p.storedSetting("backup"), "42");
  EXPECT_EQ(p.storedSetting("moniter"), "yes");
  EXPECT_EQ(p.storedSetting("password"), "stored-form");
  // Each of these windows may be destroyed or only hidden, but none may remain visible.
  for (const char* name : {"frmSelvane", "frmHistory", "frmSearch1", "frmHelp", "frmCustBase", "frmckforLate"}) {
    QWidget* w = findWindow(name);
    EXPECT_TRUE(w == nullptr || !w->isVisible()) << name << " still open";
  }
}

INSTANTIATE_TEST_SUITE_P(All, WaysOut, ::testing::Values(WayOut::ExitButton, WayOut::FileExit, WayOut::CloseBox));

// Add New starts a record. Exit straight afterwards must end the program without saving it, so
// both calls and History stay empty.
TEST(Startup, ExitDiscardsAnAddInProgress) {
  test::Program p;
  frmSelvane& f = p.start();
  QTest::mouseClick(f.findChild<QPushButton*>("cmdNew"), Qt::LeftButton);
  settle();
  f.findChild<QPushButton*>("cmdExit")->click();
  settle();
  EXPECT_TRUE(SelvaneApplication::ended());
  EXPECT_EQ(p.db().count("calls"), 0);
  EXPECT_EQ(p.db().count("History"), 0);
}

enum class BadFile { Missing, NotADatabase };

class UnusableDatabase : public ::testing::TestWithParam<BadFile> {};

// With the database file missing or not a database, OK leads to exactly one message with non-empty
// text. The program then ends with code 1 before the main window shows, and it writes none of the
// three settings.
TEST_P(UnusableDatabase, ShowsTheEnginesMessageAndEndsBeforeTheMainWindow) {
  test::Program p;
  // The database file is removed first; for NotADatabase it is then replaced by 4096 bytes of 'x'.
  ASSERT_TRUE(QFile::remove(p.db().path()));
  if (GetParam() == BadFile::NotADatabase) {
    QFile f(p.db().path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
  }
  // The answerer answers every message box with "OK", counting the boxes and keeping their texts
  // for the checks below.
  test::MessageBoxAnswerer answerer("OK");
  clickStartOk();

  EXPECT_EQ(answerer.count(), 1);
  EXPECT_FALSE(answerer.texts.value(0).isEmpty());
  EXPECT_TRUE(SelvaneApplication::ended());
  EXPECT_EQ(SelvaneApplication::endCode(), 1);
  QWidget* main = findWindow("frmSelvane");
  EXPECT_TRUE(main == nullptr || !main->isVisible());
  // "<absent>" is what storedSetting reports for a key that was never written.
  EXPECT_EQ(p.storedSetting("backup"), "<absent>");
  EXPECT_EQ(p.storedSetting("moniter"), "<absent>");
  EXPECT_EQ(p.storedSetting("password"), "<absent>");
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableDatabase, ::testing::Values(BadFile::Missing, BadFile::NotADatabase));
