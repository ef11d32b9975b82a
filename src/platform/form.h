#pragma once
#include <QMainWindow>

namespace selvane {

// A window of the program. The registry creates it hidden, runs its load
// step, then opens its data sources. Its activation step runs each time it
// becomes the program's active window, its unload step when the user closes
// it (never when the program ends).
class Form : public QMainWindow {
  Q_OBJECT
 public:
  explicit Form(const QString& name, QWidget* parent = nullptr);

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // Called when the user closes the window; return false to refuse.
  virtual bool Form_QueryUnload() { return true; }
  virtual void Form_Unload() {}

  // Unloads this window: runs its unload step and destroys it with its data
  // sources; the next touch loads it anew.
  void unload();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace selvane
