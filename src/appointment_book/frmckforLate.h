#pragma once
#include <QLabel>
#include <QPushButton>

#include "platform/bound_grid.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// "CHECK FOR ALL LATE APPOINTMENTS": lists the late appointments in the main
// grid on demand. It also carries dbLate, the late-monitor table's data
// source, which the main window's cycles and the monitor use.
class frmckforLate : public Form {
  Q_OBJECT
 public:
  frmckforLate();
  void Form_Load() override;

  QLabel* Label1;
  QPushButton* cdmCheck;
  QPushButton* cmdExit;
  DataSource* dbLate;
  BoundGrid* DBGrid1;

  void cdmCheck_Click();
  void cmdExit_Click();
};

}  // namespace selvane
