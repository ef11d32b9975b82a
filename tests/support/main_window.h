#pragma once
// The main window's own controls, found by their objectNames as a user
// finds them on screen; the window keeps them private.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/bound_combo.h"
#include "platform/bound_text.h"

namespace selvane {
class frmSelvane;
}

namespace selvane::test {

struct MainWindowControls {
  explicit MainWindowControls(QObject& main);

  BoundLineEdit* txtInvoice;
  BoundCombo* cbDone;
  BoundCombo* DBCEmployee;
  BoundLineEdit* txtTimeTaken;
  BoundLineEdit* txtSTime;
  BoundCombo* cbSchedDay;
  BoundCombo* DBCCustomerName;
  BoundLineEdit* txtAddress;
  BoundLineEdit* txtPhone;
  BoundTextEdit* txtComments;

  QLineEdit* txtRecCount;
  QLabel* picTime;
  QLabel* picDate;
  QGroupBox* frameMoniter;
  QPushButton* cmdMoniter;
  QLineEdit* txtMoniter;
  QPushButton* cmdFirst;
  QPushButton* cmdPrevious;
  QPushButton* cmdNext;
  QPushButton* cmdLast;
  QPushButton* cmdExit;
  QPushButton* cmd1Delete;
  QPushButton* cmdNew;
  QPushButton* cmdEdit;
  QTimer* Timer1;
  QTimer* Timer2;
  QTimer* Timer3;

  QAction* mnuRefresh;
  QAction* mnuPrint;
  QAction* mnuExit;
  QAction* mnuSearchServiceCalls;
  QAction* mnuAppointmentHistory;
  QAction* munuSearchCustDirectory;
  QAction* mnuDeleteCurrent;
  QAction* mnuDeleteAll;
  QAction* mnuCustBase;
  QAction* mnuCheckForOverDue;
  QAction* mnuViewHistory;
  QAction* mnuSettings;
  QAction* mnuSelvaneHelp;
  QAction* mnuReportProblems;
  QAction* mnuAbout;
};

inline MainWindowControls controls(QObject& main) { return MainWindowControls(main); }

// Waits for the password gate's one tick (half a second after the main
// window is loaded), so that what the test does next comes after it, as a
// user's first steps do; false when it never came. The gate reads the
// password carrier at that tick: a test that sets a password, or types into
// a window the gate would disable, does so after it.
bool passTheGatesTick(frmSelvane& main);

// One tick of the late monitor's minute timer, looked at once its check is
// answered, as it always is long before the next tick. The answer itself
// comes through the event loop (see the monitor's own tests).
void tickLateMonitor(frmSelvane& main);

}  // namespace selvane::test
