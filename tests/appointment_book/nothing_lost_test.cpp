// Nothing is lost when the process is killed, the settings file cannot be
// written, or another program holds callinfo.mdb: each failure is made to
// happen and the user's work is still there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <csignal>

#include "add_driver.h"
#include "appointment_book/frmSelvane.h"
#include "platform/application.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/window_registry.h"
#include "support/message_boxes.h"
#include "support/outside_lock.h"

using namespace selvane;
using namespace selvane::test;

namespace {

class NothingLost : public AddDriver {};

}  // namespace

// The killed run: a second copy of this test program, started on the same
// folder and settings, takes a number and is killed.
TEST_F(NothingLost, KilledRun) {
  const QString folder = qEnvironmentVariable("SELVANE_KILLED_RUN_FOLDER");
  if (folder.isEmpty()) GTEST_SKIP() << "run by AnInvoiceNumberTakenBeforeAKillIsNotHandedOutAgain";
  ProgramFolder::set(folder);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + "/settings");
  start();
  click("cmdNew");
  if (text("txtInvoice") == "41") ::kill(::getpid(), SIGKILL);
  ADD_FAILURE() << "the number taken was " << text("txtInvoice").toStdString();
}

TEST_F(NothingLost, AnInvoiceNumberTakenBeforeAKillIsNotHandedOutAgain) {
  program.setting("backup", "41");
  QProcess killed;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SELVANE_KILLED_RUN_FOLDER", program.db().folder());
  killed.setProcessEnvironment(env);
  killed.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=NothingLost.KilledRun"});
  ASSERT_TRUE(killed.waitForFinished(120000));
  ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAll().toStdString();

  start();
  click("cmdNew");
  EXPECT_EQ(text("txtInvoice"), "42");
  EXPECT_EQ(program.storedSetting("backup"), "43");
}

TEST_F(NothingLost, ASettingsFileThatCannotBeWrittenIsReported) {
  program.setting("backup", "7");
  start();
  // The settings folder gives way to a plain file: nothing can be written.
  const QString folder = program.db().folder() + "/settings/selvane";
  ASSERT_TRUE(QDir(folder).removeRecursively());
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  MessageBoxAnswerer boxes;
  click("cmdNew");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.titles[0], "Selvane");
  EXPECT_EQ(boxes.icons[0], QMessageBox::Warning);
  EXPECT_TRUE(boxes.texts[0].contains(SettingsStore::location())) << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].contains("the next invoice number")) << boxes.texts[0].toStdString();
  // The add goes on as usual.
  EXPECT_EQ(text("txtInvoice"), "7");
  EXPECT_EQ(control<QAbstractButton>("cmdNew")->text(), "&Update");

  click("cmdExit");
  ASSERT_EQ(boxes.count(), 2);
  for (const char* what : {"the next invoice number", "the late monitor", "the start-up password"})
    EXPECT_TRUE(boxes.texts[1].contains(what)) << what << " in " << boxes.texts[1].toStdString();
  EXPECT_TRUE(SelvaneApplication::ended());
}

TEST_F(NothingLost, AReadOnlySettingsFileIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only file does not stop the superuser";
  program.setting("backup", "7");
  start();
  ASSERT_TRUE(QFile::setPermissions(SettingsStore::location(), QFile::ReadOwner));
  MessageBoxAnswerer boxes;
  click("cmdNew");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(SettingsStore::location()));
  QFile::setPermissions(SettingsStore::location(), QFile::ReadOwner | QFile::WriteOwner);
}

// Another program holds the file past the busy wait: the user is asked,
// frees the file and answers Retry, and the pending appointment is saved.
TEST_F(NothingLost, AnAddCommittedWhileTheFileIsHeldIsSavedOnRetry) {
  start();
  click("cmdNew");
  type("DBCCustomerName", "Held Co");
  type("txtPhone", "555-0199");
  OutsideLock lock(program.db().path());
  ASSERT_TRUE(lock.held());
  MessageBoxAnswerer boxes("Retry");
  boxes.beforeAnswering([&] { lock.release(); });
  click("cmdNew");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.buttons[0], (QStringList{"&Retry", "Cancel"}));
  EXPECT_EQ(boxes.titles[0], "Selvane");
  EXPECT_TRUE(boxes.texts[0].contains(program.db().path()));
  EXPECT_FALSE(boxes.texts[0].contains("Select")) << "no statement text";
  EXPECT_FALSE(SelvaneApplication::ended());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone after the wait";
  EXPECT_EQ(program.db().column("SELECT [Customer Name] FROM calls"), QStringList{"Held Co"});
  EXPECT_EQ(program.db().column("SELECT Name FROM CustBase"), QStringList{"Held Co"});
  EXPECT_EQ(program.db().count("Overdue"), 1);
  EXPECT_EQ(program.db().count("History"), 1);
}

TEST_F(NothingLost, CancelWhileTheFileIsHeldEndsTheProgramWithNoSecondMessage) {
  start();
  click("cmdNew");
  OutsideLock lock(program.db().path());
  ASSERT_TRUE(lock.held());
  MessageBoxAnswerer boxes("Cancel");
  click("cmdNew");
  EXPECT_EQ(boxes.count(), 1) << boxes.texts.join(" / ").toStdString() << boxes.objectNames.join(",").toStdString();
  EXPECT_TRUE(SelvaneApplication::ended());
}

TEST_F(NothingLost, AStartWhileTheFileIsHeldAsksAndGoesOnAfterRetry) {
  program.db().exec("INSERT INTO calls (Day) VALUES ('Wensday')");
  OutsideLock lock(program.db().path());
  ASSERT_TRUE(lock.held());
  MessageBoxAnswerer boxes("Retry");
  boxes.beforeAnswering([&] { lock.release(); });
  start();
  EXPECT_GE(boxes.count(), 1);
  EXPECT_FALSE(SelvaneApplication::ended());
  ASSERT_NE(findWindow("frmSelvane"), nullptr);
  EXPECT_TRUE(main().isVisible());
  EXPECT_EQ(text("cbSchedDay"), "Wensday");
}
