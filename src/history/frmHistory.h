#pragma once
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/bound_grid.h"
#include "platform/bound_text.h"
#include "platform/data_navigator.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// The appointment history: every appointment ever added, as it was added.
// The main window adds each new history row through Data1, so this window
// is loaded (hidden) from start-up on and counts its rows all the while.
class frmHistory : public Form {
  Q_OBJECT
 public:
  frmHistory();
  void Form_Load() override;

  QFrame* Line1;
  BoundGrid* DBGridHistory;
  DataSource* Data1;
  DataNavigator* Data1Navigator;  // Data1's navigation bar, "Browse Records"
  QLabel* lblRecCount;
  QLineEdit* txtRecCount;
  QPushButton* cmdRefresh;
  QPushButton* cmdExit;
  QGroupBox* frameSearchEngine;
  QLineEdit* txtSearch1;
  QPushButton* cmdSearch;
  QPushButton* cmdClear;
  QPushButton* cmdHelp;
  QRadioButton* OptByName;
  QRadioButton* optByAddress;
  QRadioButton* optByPhone;
  QRadioButton* optByEmployee;
  QRadioButton* optByTime;
  QRadioButton* optByTimeTaken;
  QRadioButton* optByComments;
  QRadioButton* optByDay;
  QTimer* tmrHistory;
  BoundLineEdit* txtInvoice;

  QMenu* mnuFile;
  QAction* mnuExit;
  QMenu* mnuDelete;
  QAction* mnuDeleteCurrent;
  QAction* mnuDeleteAll;
  QAction* mnuHelp;

  void tmrHistory_Timer();
  void cmdRefresh_Click();
  void DBGridHistory_RowColChange();
  void cmdHelp_Click();
  void mnuHelp_Click();
  void cmdExit_Click();
  void mnuExit_Click();
  void cmdSearch_Click();
  void cmdClear_Click();
  void mnuDeleteCurrent_Click();
  void mnuDeleteAll_Click();
};

}  // namespace selvane
