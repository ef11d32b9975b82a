#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <typeindex>

#include "platform/form.h"

namespace selvane {

// Every window is one modeless instance that the others address by its
// class. Touching a window loads it hidden (its load step runs, then its
// data sources open); showing it loads it if needed, makes it visible and
// active; unloading destroys it, and the next touch loads it anew.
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

  // Makes a loaded window visible and the active window.
  void showForm(Form& f);
  // Forgets the window and destroys it with its data sources; no unload
  // step runs here (Form::unload runs them first).
  void forget(Form& f);
  // Ends the program's windows at once: every window closes, no unload
  // step runs.
  void closeAll();

  // Called by a window that became the program's active window; true when
  // it was not the active one before, so that its activation step runs.
  // Message boxes and other programs in between do not count.
  bool noteActivated(Form& f);
  void noteHidden(Form& f);
  // The window that was last the program's active window, while it stays
  // shown; null when none is.
  Form* activeForm() const { return active_; }

 private:
  Form& formOf(std::type_index type, const std::function<Form*()>& make);
  Form* loaded(std::type_index type) const;
  QHash<std::type_index, QPointer<Form>> forms_;
  QPointer<Form> active_;
};

// Shorthand used by the windows: Forms::get<frmHistory>().
struct Forms {
  template <class F>
  static F& get() {
    return WindowRegistry::instance().form<F>();
  }
  template <class F>
  static F& show() {
    return WindowRegistry::instance().show<F>();
  }
};

}  // namespace selvane
