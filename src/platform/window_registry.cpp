#include "platform/window_registry.h"
// placeholder: replaced by the window layer
namespace selvane {
WindowRegistry& WindowRegistry::instance() { static WindowRegistry r; return r; }
void WindowRegistry::showForm(Form&) {}
void WindowRegistry::forget(Form&) {}
void WindowRegistry::closeAll() {}
Form& WindowRegistry::formOf(std::type_index type, const std::function<Form*()>& make) {
  if (!forms_.value(type)) forms_[type] = make();
  return *forms_[type];
}
Form* WindowRegistry::loaded(std::type_index type) const { return forms_.value(type); }
}  // namespace selvane
