/*
 * Looks up the main window's controls by objectName and keeps them as typed pointers, for tests
 * that drive the window the way a user does. Every lookup happens once, in the constructor; a name
 * that is not found leaves that field null. Two helpers drive the window's timers: one waits out
 * the password gate's single tick, and the other runs one late-monitor tick directly.
 */
#include "support/main_window.h"

#include "appointment_book/frmSelvane.h"
#include "platform/file_jobs.h"
#include "support/ui.h"

namespace selvane::test {

namespace {

// A missing control fails the test that reaches it, not every test.
template <class T>
T* named(QObject& main, const char* name) {
  // findChild searches all descendants and returns null when nothing matches, so only a test that
  // goes on to use the missing control fails.
  return main.findChild<T*>(QLatin1String(name));
}

}  // namespace

// Stringizes the member name, so each field's name must be exactly the control's objectName.
#define SELVANE_FIND(type, name) name(named<type>(main, #name))

MainWindowControls::MainWindowControls(QObject& main)
    : SELVANE_FIND(BoundLineEdit, txtInvoice),
      SELVANE_FIND(BoundCombo, cbDone),
      SELVANE_FIND(BoundCombo, DBCEmployee),
      SELVANE_FIND(BoundLineEdit, txtTimeTaken),
      SELVANE_FIND(BoundLineEdit, txtSTime),
      SELVANE_FIND(BoundCombo, cbSchedDay),
      SELVANE_FIND(BoundCombo, DBCCustomerName),
      SELVANE_FIND(BoundLineEdit, txtAddress),
      SELVANE_FIND(BoundLineEdit, txtPhone),
      SELVANE_FIND(BoundTextEdit, txtComments),
      SELVANE_FIND(QLineEdit, txtRecCount),
      SELVANE_FIND(QLabel, picTime),
      SELVANE_FIND(QLabel, picDate),
      SELVANE_FIND(QGroupBox, frameMoniter),
      SELVANE_FIND(QPushButton, cmdMoniter),
      SELVANE_FIND(QLineEdit, txtMoniter),
      SELVANE_FIND(QPushButton, cmdFirst),
      SELVANE_FIND(QPushButton, cmdPrevious),
      SELVANE_FIND(QPushButton, cmdNext),
      SELVANE_FIND(QPushButton, cmdLast),
      SELVANE_FIND(QPushButton, cmdExit),
      SELVANE_FIND(QPushButton, cmd1Delete),
      SELVANE_FIND(QPushButton, cmdNew),
      SELVANE_FIND(QPushButton, cmdEdit),
      SELVANE_FIND(QTimer, Timer1),
      SELVANE_FIND(QTimer, Timer2),
      SELVANE_FIND(QTimer, Timer3),
      SELVANE_FIND(QAction, mnuRefresh),
      SELVANE_FIND(QAction, mnuPrint),
      SELVANE_FIND(QAction, mnuExit),
      SELVANE_FIND(QAction, mnuSearchServiceCalls),
      SELVANE_FIND(QAction, mnuAppointmentHistory),
      SELVANE_FIND(QAction, munuSearchCustDirectory),
      SELVANE_FIND(QAction, mnuDeleteCurrent),
      SELVANE_FIND(QAction, mnuDeleteAll),
      SELVANE_FIND(QAction, mnuCustBase),
      SELVANE_FIND(QAction, mnuCheckForOverDue),
      SELVANE_FIND(QAction, mnuViewHistory),
      SELVANE_FIND(QAction, mnuSettings),
      SELVANE_FIND(QAction, mnuSelvaneHelp),
      SELVANE_FIND(QAction, mnuReportProblems),
      SELVANE_FIND(QAction, mnuAbout) {}

#undef SELVANE_FIND

// The test waits until Timer4 is no longer active, because the tick stops that timer first. It
// then settles before returning whether the tick was seen.
bool passTheGatesTick(frmSelvane& main) {
  // The tick stops its own timer first thing.
  const bool ticked = waitUntil([&] { return !main.Timer4->isActive(); });
  settle();
  return ticked;
}

void tickLateMonitor(frmSelvane& main) {
  // The minute timer's slot is called directly instead of waiting a minute. The window's file jobs
  // are then finished, so that what the tick started is done before the test looks.
  main.Timer2_Timer();
  FileJobs::finishJobsOf(&main);
}

}  // namespace selvane::test
