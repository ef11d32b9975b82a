#include "platform/window_registry.h"

#include "platform/data_source.h"

namespace selvane {

WindowRegistry& WindowRegistry::instance() {
  static WindowRegistry registry;
  return registry;
}

Form& WindowRegistry::formOf(std::type_index type, const std::function<Form*()>& make) {
  if (Form* f = loaded(type)) return *f;
  Form* f = make();
  // Registered before its load step, which may use its own controls by name
  // or touch windows that use them.
  forms_.insert(type, f);
  f->Form_Load();
  // A window loads hidden: its views are listed when first read or shown.
  for (DataSource* source : f->findChildren<DataSource*>()) source->openForLater();
  return *f;
}

Form* WindowRegistry::loaded(std::type_index type) const {
  Form* f = forms_.value(type);
  return f && !f->isUnloaded() ? f : nullptr;
}

void WindowRegistry::showForm(Form& f) {
  // A window just shown is on top already.
  if (f.isVisible()) f.raise();
  else f.show();
  f.activateWindow();
}

void WindowRegistry::forget(Form& f) {
  for (auto it = forms_.begin(); it != forms_.end();) {
    if (it.value() == &f || it.value().isNull()) it = forms_.erase(it);
    else ++it;
  }
  if (active_ == &f) active_.clear();
  f.dispose();
}

void WindowRegistry::closeAll() {
  const auto forms = forms_.values();
  forms_.clear();
  active_.clear();
  // All are marked before any is hidden, so that none runs an activation
  // step while the others go.
  for (Form* f : forms)
    if (f) f->markUnloaded();
  for (Form* f : forms)
    if (f) f->dispose();
}

bool WindowRegistry::noteActivated(Form& f) {
  if (active_ == &f) return false;
  active_ = &f;
  return true;
}

void WindowRegistry::noteHidden(Form& f) {
  if (active_ == &f) active_.clear();
}

}  // namespace selvane
