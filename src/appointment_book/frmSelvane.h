#pragma once
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include "appointment_book/settings_keys.h"

#include "appointment_book/appointment_fields.h"
#include "platform/bound_combo.h"
#include "platform/bound_grid.h"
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
  ~frmSelvane() override;

  // Window steps.
  void Form_Load() override;
  void Form_Activate() override;
  bool Form_QueryUnload() override;

  // The two-step add command; published for other windows.
  void cmdNew_Click();

  // True while an add or an edit is pending (captions "&Update").
  bool cyclePending() const;

  // --- what the other windows reach, by name ---
  DataSource* Data1;
  // The name lists the settings window adds to and removes from.
  DataSource* dbEmpName;
  DataSource* dbCustName;
  BoundGrid* DBGridCalls;
  BoundCombo* DBCEmployee;
  BoundCombo* DBCCustomerName;

  // Hidden carriers of the program-wide settings.
  QLineEdit* txtSaveInvoice;
  QLineEdit* txtSaveMoniter;
  QLineEdit* txtPassword;
  // The carrier of one setting, as the table of settings names it.
  QLineEdit& carrier(Setting s) const;

  QTimer* Timer4;  // password gate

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
  struct Ui;
  // Builds the window's controls, menus, timers and data sources.
  void setupUi();
  // Every control, menu entry and timer to its handler.
  void connectHandlers();
  // The appointment as its fields show it.
  Appointment readFields() const;
  // Opens the fields an add or an edit lets the user type into.
  void openFieldsForEntry();
  void focusFirstField();
  // Locks every field again, in the table's order.
  void lockFields();
  // Writes the three settings and ends the program at once.
  void exitProgram();
  // Shows a colour value in the monitor's lamp.
  void setLamp(int colour);
  // Lamp, frame caption, "reset" and a beep: a late appointment was found.
  void showLateWarning();
  void deleteCurrent();
  // Edit and delete current work on a row the user chose.
  bool rowChosen();

  std::unique_ptr<Ui> ui_;
};

}  // namespace selvane
