#pragma once
#include "platform/form.h"

namespace selvane {

// The settings: name lists, starting invoice number, password, late monitor on start.
class frmChange : public Form {
  Q_OBJECT
 public:
  frmChange();
};

}  // namespace selvane
