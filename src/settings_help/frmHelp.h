#pragma once
#include "platform/form.h"

namespace selvane {

// The help texts, one for each category.
class frmHelp : public Form {
  Q_OBJECT
 public:
  frmHelp();
};

}  // namespace selvane
