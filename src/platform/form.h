#pragma once
#include <QMainWindow>

namespace selvane {

// A window of the program. The registry creates it hidden, runs its load
// step, then opens its data sources. Its activation step runs each time it
// becomes the program's active window, its unload step when it is closed
// (never when the program ends).
//
// A window is never deleted while it may still be on the call stack: an
// unloaded window is hidden, marked (property "selvaneUnloaded"), its
// timers stopped, and deleted later with its data sources.
class Form : public QMainWindow {
  Q_OBJECT
 public:
  explicit Form(const QString& name, QWidget* parent = nullptr);

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // Runs before the window unloads, by its close box or by unload();
  // return false to refuse. unloadByUser() tells the two apart.
  virtual bool Form_QueryUnload() { return true; }
  virtual void Form_Unload() {}

  // Unloads this window: runs its unload steps and destroys it with its
  // data sources; the next touch loads it anew. Returns false when
  // Form_QueryUnload refused.
  bool unload();

  // Whether this window has been unloaded or ended with the program; such a
  // window only waits to be deleted.
  bool isUnloaded() const { return unloaded_; }

 protected:
  // The client area, the central widget named "client", in which the
  // controls take their places.
  QWidget* makeClientArea();
  // Opens maximized; the screen's size stands in where no window manager
  // maximizes windows.
  void openMaximized();
  // Lists the window's views not listed yet: it is about to be seen, on
  // the screen or on paper.
  void completeViews();
  // True while Form_QueryUnload runs for the close box.
  bool unloadByUser() const { return unloadByUser_; }

  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The views of a window loaded hidden are listed once it shows.
  void showEvent(QShowEvent* event) override;

 private:
  friend class WindowRegistry;
  // Runs the unload steps; false when refused or when the window ended
  // during them (the program's exit step).
  bool runUnloadSteps(bool byUser);
  // Marks the window unloaded and stops its timers: from then on no step
  // of it runs.
  void markUnloaded();
  // Marks it, hides it and deletes it later.
  void dispose();

  bool unloaded_ = false;
  bool disposed_ = false;
  bool unloadByUser_ = false;
};

}  // namespace selvane
