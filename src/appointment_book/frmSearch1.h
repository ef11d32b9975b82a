#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/form.h"

namespace selvane {

// The service-call search: filters the main window's appointments by one
// field. It keeps no state of its own beyond its controls: the result is
// the main data source's record source, and the main grid's caption tells
// which view stands.
class frmSearch1 : public Form {
  Q_OBJECT
 public:
  frmSearch1();

  void cmdSearch1_Click();
  void cmdClear_Click();
  void cmdExit_Click();
  void cmdHelp_Click();

  // The text "&Help" puts into the help window.
  static QString searchHelpText();

  QLabel* Label1;
  QLineEdit* txtSearch1;
  QPushButton* cmdSearch1;
  QPushButton* cmdClear;
  QPushButton* cmdHelp;
  QPushButton* cmdExit;
  QGroupBox* frameSearchOptions;
  QRadioButton* optByName;
  QRadioButton* optByAddress;
  QRadioButton* optByPhone;
  QRadioButton* optByTime;
  QRadioButton* optByTimeTaken;
  QRadioButton* optByDay;
  QRadioButton* optByEmployee;
  QRadioButton* optByComments;

 private:
  // Puts the main window back on every appointment, under its own caption.
  void showAllAppointments();
};

}  // namespace selvane
