#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <typeindex>

#include "platform/form.h"

namespace selvane {

// Every window is one modeless instance that the others address by name.
// Touching a window loads it hidden (its load step runs first); showing it
// loads it if needed, makes it visible and active; unloading destroys it.
class WindowRegistry {
 public:
  static WindowRegistry& instance();

  // The loaded instance of window F, loading it hidden when needed.
  template <class F>
  F& form() {
    return static_cast<F&>(formOf(std::type_index(typeid(F)), [] { return new F(); }));
  }
  template <class F>
  F& show() {
    F& f = form<F>();
    showForm(f);
    return f;
  }
  template <class F>
  bool isLoaded() const {
    return loaded(std::type_index(typeid(F))) != nullptr;
  }
  template <class F>
  F* ifLoaded() const {
    return static_cast<F*>(loaded(std::type_index(typeid(F))));
  }

  void showForm(Form& f);
  // Destroys the window and its data sources (no unload step: Form::unload
  // runs that first).
  void forget(Form& f);
  // Ends the program at once: every window closes, no unload step runs.
  void closeAll();

 private:
  Form& formOf(std::type_index type, const std::function<Form*()>& make);
  Form* loaded(std::type_index type) const;
  QHash<std::type_index, QPointer<Form>> forms_;
};

// Shorthand used by the windows: Forms::get<frmHistory>().
struct Forms {
  template <class F>
  static F& get() { return WindowRegistry::instance().form<F>(); }
  template <class F>
  static F& show() { return WindowRegistry::instance().show<F>(); }
};

}  // namespace selvane
