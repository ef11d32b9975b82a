#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/bound_combo.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// The settings: the employee and customer pick lists, the starting invoice
// number, the start-up password and whether the late monitor is on at
// start. It keeps no setting itself: it writes the main window's carriers,
// which the main window saves when the program ends, and changes the name
// lists in the file at once.
class frmChange : public Form {
  Q_OBJECT
 public:
  frmChange();

  void Form_Load() override;
  void Form_Activate() override;
  bool Form_QueryUnload() override;
  void Form_Unload() override;

  QGroupBox* Frame1;
  QRadioButton* optAddEmployee;
  QRadioButton* optAddCustomer;
  QLineEdit* txtChange;
  QRadioButton* optRemoveCustomer;
  BoundCombo* DBCcustomer;
  QRadioButton* optRemoveEmployee;
  BoundCombo* DBCemployee;
  QPushButton* Command2;
  QGroupBox* frameMoniter;
  QCheckBox* ckMoniter;
  QGroupBox* frmPassword;  // the password frame of this window
  QLineEdit* txtPassword;
  QPushButton* Command1;
  QGroupBox* Frame2;
  QLineEdit* txtInvoice;
  QLabel* Label1;
  QLineEdit* txtEnter;
  QPushButton* cmdEnter;
  QPushButton* cmdExit;
  DataSource* dbCustName;
  DataSource* dbEmpName;

  void Command2_Click();
  void DBCemployee_Click();
  void DBCcustomer_Click();
  void Command1_Click();
  void txtEnter_Change();
  void cmdEnter_Click();
  void cmdExit_Click();

 private:
  void addName(DataSource* list, const QString& statement, const QString& missing);
  void removeName(DataSource* list, BoundCombo* combo, const QString& statement, const QString& missing);
};

}  // namespace selvane
