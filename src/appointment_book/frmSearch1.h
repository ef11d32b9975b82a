#pragma once
#include "platform/form.h"

namespace selvane {

// The service-call search: filters the main window's appointments by one field.
class frmSearch1 : public Form {
  Q_OBJECT
 public:
  frmSearch1();
};

}  // namespace selvane
