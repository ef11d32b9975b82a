#pragma once
#include "platform/bound_grid.h"
#include "platform/data_source.h"
#include "platform/form.h"

namespace selvane {

// "Appointment Schedule": never shown; its image is the printed schedule,
// so its size decides how many rows and columns the printout holds.
class frmPrint : public Form {
  Q_OBJECT
 public:
  frmPrint();
  void Form_Load() override;

  // Prints the image of the window's contents, as its size holds them, on
  // the default printer. A printer failure is told to the user; the
  // program goes on.
  void PrintForm();

  DataSource* Data1;
  BoundGrid* DBGridPrint;
};

}  // namespace selvane
