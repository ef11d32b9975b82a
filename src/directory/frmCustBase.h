#pragma once
#include "platform/bound_grid.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// The customer directory.
class frmCustBase : public Form {
  Q_OBJECT
 public:
  frmCustBase();
  void Form_Load() override;

  DataSource* dbCustBase;
  BoundGrid* dbGridCustBase;
};

}  // namespace selvane
