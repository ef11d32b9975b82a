#include "platform/form.h"
// placeholder: replaced by the window layer
namespace selvane {
Form::Form(const QString& name, QWidget* parent) : QMainWindow(parent) { setObjectName(name); }
void Form::unload() {}
void Form::closeEvent(QCloseEvent* e) { QMainWindow::closeEvent(e); }
void Form::changeEvent(QEvent* e) { QMainWindow::changeEvent(e); }
}  // namespace selvane
