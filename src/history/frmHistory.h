#pragma once
#include <QTimer>

#include "platform/bound_grid.h"
#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// The appointment history: every appointment ever added, as it was added.
class frmHistory : public Form {
  Q_OBJECT
 public:
  frmHistory();
  void Form_Load() override;

  DataSource* Data1;
  BoundGrid* DBGridHistory;
  BoundLineEdit* txtInvoice;
  QLineEdit* txtRecCount;
  QTimer* tmrHistory;

  void tmrHistory_Timer();
};

}  // namespace selvane
