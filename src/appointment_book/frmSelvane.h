#pragma once
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "platform/bound_combo.h"
#include "platform/bound_grid.h"
#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// The main window: the grid of scheduled appointments, the fields of the
// current appointment, the add and edit cycles, browsing, the record
// count, the clock, the late monitor and the menus that reach every other
// window. Other windows use its controls and data sources by name.
class frmSelvane : public Form {
  Q_OBJECT
 public:
  frmSelvane();

  // Window steps.
  void Form_Load() override;
  void Form_Activate() override;
  bool Form_QueryUnload() override;

  // The two-step add command; published for other windows.
  void cmdNew_Click();

  // True while an add or an edit is pending (captions "&Update").
  bool cyclePending() const;

  // --- controls, by the names the other windows use ---
  QFrame* Line1;
  QLabel* Label1;
  QLineEdit* txtRecCount;
  QLabel* lblPresentTime;
  QLabel* picTime;
  QLabel* lblPresentDate;
  QLabel* picDate;
  BoundGrid* DBGridCalls;
  QGroupBox* frameMoniter;
  QPushButton* cmdMoniter;
  QLineEdit* txtMoniter;
  QGroupBox* frameBrowseRecords;
  QPushButton* cmdFirst;
  QPushButton* cmdPrevious;
  QPushButton* cmdNext;
  QPushButton* cmdLast;
  QLabel* lblInvoice;
  BoundLineEdit* txtInvoice;
  QLabel* lblEmployee;
  BoundCombo* DBCEmployee;
  QLabel* lblSDay;
  BoundCombo* cbSchedDay;
  QLabel* lblCustomerName;
  BoundCombo* DBCCustomerName;
  QLabel* lblPhone;
  BoundLineEdit* txtPhone;
  QLabel* lblDone;
  BoundCombo* cbDone;
  QLabel* lblSTime;
  BoundLineEdit* txtSTime;
  QLabel* lblAddress;
  BoundLineEdit* txtAddress;
  QLabel* lblComments;
  BoundTextEdit* txtComments;
  QLabel* lblTimeTaken;
  BoundLineEdit* txtTimeTaken;
  QPushButton* cmdExit;
  QPushButton* cmd1Delete;
  QPushButton* cmdNew;
  QPushButton* cmdEdit;

  // Hidden carriers of the program-wide settings.
  QLineEdit* txtSaveInvoice;
  QLineEdit* txtSaveMoniter;
  QLineEdit* txtPassword;

  // Hidden data sources.
  DataSource* Data1;
  DataSource* dbEmpName;
  DataSource* dbCustName;

  QTimer* Timer1;  // clock
  QTimer* Timer2;  // late monitor
  QTimer* Timer3;  // record count
  QTimer* Timer4;  // password gate

  // Menus.
  QMenu* mnuFile;
  QAction* mnuRefresh;
  QAction* mnuPrint;
  QAction* mnuExit;
  QMenu* mnuSearch;
  QAction* mnuSearchServiceCalls;
  QAction* mnuAppointmentHistory;
  QAction* munuSearchCustDirectory;
  QMenu* mnuDelete;
  QAction* mnuDeleteCurrent;
  QAction* mnuDeleteAll;
  QAction* mnuCustBase;
  QMenu* mnuAppointments;
  QAction* mnuCheckForOverDue;
  QAction* mnuViewHistory;
  QAction* mnuSettings;
  QMenu* mnuHelp;
  QAction* mnuSelvaneHelp;
  QAction* mnuReportProblems;
  QAction* mnuAbout;

  // --- handlers ---
  // Window shell, menus and exit.
  void cmdExit_Click();
  void mnuExit_Click();
  void mnuPrint_Click();
  void mnuSearchServiceCalls_Click();
  void mnuAppointmentHistory_Click();
  void munuSearchCustDirectory_Click();
  void mnuCustBase_Click();
  void mnuCheckForOverDue_Click();
  void mnuViewHistory_Click();
  void mnuSettings_Click();
  void mnuSelvaneHelp_Click();
  void mnuReportProblems_Click();
  void mnuAbout_Click();
  void Timer4_Timer();

  // Add, edit, delete, browse, count, refresh and clock.
  void txtSTime_GotFocus();
  void cmdEdit_Click();
  void cmd1Delete_Click();
  void mnuDeleteCurrent_Click();
  void mnuDeleteAll_Click();
  void DBGridCalls_RowColChange();
  void cmdFirst_Click();
  void cmdPrevious_Click();
  void cmdNext_Click();
  void cmdLast_Click();
  void Timer3_Timer();
  void mnuRefresh_Click();
  void Timer1_Timer();

  // Late monitor.
  void Timer2_Timer();
  void cmdMoniter_Click();

 private:
  // Writes the three settings and ends the program at once.
  void exitProgram();
  // Shows a colour value in the monitor's lamp.
  void setLamp(int colour);
  void deleteCurrent();
};

}  // namespace selvane
