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
};

}  // namespace selvane
