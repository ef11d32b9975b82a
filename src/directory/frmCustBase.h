#pragma once
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "platform/bound_grid.h"
#include "platform/data_navigator.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// The customer directory: every customer for whom an appointment was
// taken, narrowed by initial letter or by a search. The main window's add
// cycle looks customers up and inserts new ones through dbCustBase, so this
// window is loaded (hidden) from start-up on.
class frmCustBase : public Form {
  Q_OBJECT
 public:
  frmCustBase();
  void Form_Load() override;
  // Every return to this window drops the filter in force, the main
  // window's name lookup included.
  void Form_Activate() override;

  // The record source of a letter button: the names that begin with that
  // letter, in either case.
  static QString letterFilter(QChar letter);

  QFrame* Line1;
  QGroupBox* Frame2;
  QPushButton* cmdDelete;
  QPushButton* cmdReset;
  QPushButton* cmdExit;
  BoundGrid* dbGridCustBase;
  DataSource* dbCustBase;
  DataNavigator* dbCustBaseNavigator;  // dbCustBase's navigation bar, "Record Browser"
  QGroupBox* frameSearchEngine;
  QLineEdit* txtSearch1;
  QRadioButton* optByAddress;
  QRadioButton* optByPhone;
  QRadioButton* OptByName;
  QRadioButton* optbyMisc;
  QPushButton* cmdSearch;
  QPushButton* cmdClear;
  QPushButton* cmdHelp;
  QGroupBox* Frame1;
  // The letter buttons, A to M in the left column, N to Z in the right.
  QPushButton *cmdA, *cmdB, *cmdC, *CMDd, *cmdE, *cmdF, *cmdG, *cmdH, *cmdI, *cmdJ, *cmdK, *cmdL, *cmdM;
  QPushButton *cmdN, *cmdO, *cmdP, *cmdQ, *cmdR, *cmdS, *cmdT, *cmdU, *cmdV, *cmdW, *cmdX, *cmdY, *cmdZ;

  QMenu* mnuFile;
  QAction* mnuExit;
  QMenu* mnuDelete;
  QAction* mnuDeleteCurrent;
  QAction* mnuDeleteAll;

  void cmdReset_Click();
  void cmdLetter_Click(QChar letter);
  void dbGridCustBase_RowColChange();
  void cmdHelp_Click();
  void cmdExit_Click();
  void mnuExit_Click();
  void cmdSearch_Click();
  void cmdClear_Click();
  void cmdDelete_Click();
  void mnuDeleteCurrent_Click();
  void mnuDeleteAll_Click();

 private:
  void showAllEntries();
  void deleteCurrent();
};

}  // namespace selvane
