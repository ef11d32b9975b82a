// Nothing is lost when the process is killed, the settings file cannot be
// written, another program holds callinfo.mdb, or the disk or the folder
// refuses a write: each failure is made to happen and the user's work is
// still there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QApplication>
#include <csignal>
#include <map>

#include "add_driver.h"
#include "appointment_book/frmSelvane.h"
#include "platform/application.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/window_registry.h"
#include "support/message_boxes.h"
#include "support/outside_lock.h"
#include "support/refusing_disk.h"
#include "support/seams.h"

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

namespace {

// An add whose writes the disk or the folder refuses partway: what refuses,
// what the program had written when it asked, and what the question says.
struct RefusedAdd {
  const char* what;
  void (RefusingDisk::*refuse)(bool);
  // An earlier history row with as long a comment was deleted: its freed
  // page takes the new history row, and the appointment row is the first
  // that needs the file to grow.
  bool roomForTheHistoryRow;
  std::map<QString, int> rowsWhenAsked;
  const char* cause;
};

class LongAdd : public AddDriver {
 protected:
  // An add with a comment longer than a page of the file, pasted in, as a
  // user pastes a long note.
  void enterLongAppointment(const QString& note) {
    click("cmdNew");
    type("DBCCustomerName", "Full Disk Co");
    type("txtPhone", "555-0123");
    enter("txtComments");
    QGuiApplication::clipboard()->setText(note);
    QTest::keyClick(control("txtComments"), Qt::Key_V, Qt::ControlModifier);
    settle();
    ASSERT_EQ(text("txtComments"), note);
  }
  std::map<QString, int> rowCounts() {
    std::map<QString, int> counts;
    for (const QString& table : {"CustBase", "Overdue", "History", "calls"}) counts[table] = program.db().count(table);
    return counts;
  }
};

class RefusedWrite : public LongAdd, public ::testing::WithParamInterface<RefusedAdd> {};

const QString kNote = QString("A long note. ").repeated(460);

}  // namespace

// The disk fills up, or the folder turns read-only, during an add: the
// busy cursor shows while the write is tried again, then the user is asked
// with the file and the cause named, makes room, and answers Retry. The add
// completes where it stopped: every table holds its row exactly once.
TEST_P(RefusedWrite, AnAddIsSavedOnRetryWithEveryRowOnce) {
  const RefusedAdd& c = GetParam();
  if (c.roomForTheHistoryRow)
    program.db().exec("INSERT INTO History (Comments) VALUES (" + quoted(kNote) + "); DELETE FROM History;");
  RefusingDisk disk;
  start();
  enterLongAppointment(kNote);
  (disk.*c.refuse)(true);
  MessageBoxAnswerer boxes("Retry");
  std::map<QString, int> whenAsked;
  bool busyWhenAsked = true;
  boxes.beforeAnswering([&] {
    whenAsked = rowCounts();
    busyWhenAsked = QApplication::overrideCursor() != nullptr;
    (disk.*c.refuse)(false);
  });
  click("cmdNew");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.buttons[0], (QStringList{"&Retry", "Cancel"}));
  EXPECT_EQ(boxes.titles[0], "Selvane");
  EXPECT_TRUE(boxes.texts[0].contains(program.db().path())) << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].contains(c.cause)) << boxes.texts[0].toStdString();
  EXPECT_GT(disk.refusals(), 1) << "tried again while the busy cursor showed";
  EXPECT_FALSE(busyWhenAsked) << "the busy cursor is gone when the question comes";
  EXPECT_EQ(whenAsked, c.rowsWhenAsked);
  EXPECT_FALSE(SelvaneApplication::ended());

  const std::map<QString, int> once{{"CustBase", 1}, {"Overdue", 1}, {"History", 1}, {"calls", 1}};
  EXPECT_EQ(rowCounts(), once);
  EXPECT_EQ(program.db().column("SELECT Comments FROM calls"), QStringList{kNote});
  EXPECT_EQ(program.db().column("SELECT Comments FROM History"), QStringList{kNote});
  EXPECT_EQ(program.db().column("SELECT Phone FROM CustBase"), QStringList{"555-0123"});
  EXPECT_EQ(control<QAbstractButton>("cmdNew")->text(), "&Add New");
  EXPECT_EQ(main().Data1->recordset().RecordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    All, RefusedWrite,
    ::testing::Values(
        RefusedAdd{"DiskFullAtTheHistoryRow", &RefusingDisk::setFull, false,
                   {{"CustBase", 1}, {"Overdue", 1}, {"History", 0}, {"calls", 0}}, "is full"},
        RefusedAdd{"DiskFullAtTheAppointmentRow", &RefusingDisk::setFull, true,
                   {{"CustBase", 1}, {"Overdue", 1}, {"History", 1}, {"calls", 0}}, "is full"},
        RefusedAdd{"ReadOnlyFolder", &RefusingDisk::setFolderReadOnly, false,
                   {{"CustBase", 0}, {"Overdue", 0}, {"History", 0}, {"calls", 0}}, "read-only"}),
    [](const ::testing::TestParamInfo<RefusedAdd>& info) { return std::string(info.param.what); });

TEST_F(LongAdd, CancelWhenTheDiskIsFullEndsTheProgramWithNoSecondMessage) {
  RefusingDisk disk;
  start();
  enterLongAppointment(kNote);
  disk.setFull(true);
  MessageBoxAnswerer boxes("Cancel");
  click("cmdNew");
  EXPECT_EQ(boxes.count(), 1) << boxes.texts.join(" / ").toStdString();
  EXPECT_TRUE(boxes.texts.value(0).contains("is full"));
  EXPECT_TRUE(SelvaneApplication::ended());
}
