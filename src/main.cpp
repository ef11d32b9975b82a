#include "appointment_book/frmStart.h"
#include "platform/application.h"
#include "platform/window_registry.h"

int main(int argc, char** argv) {
  selvane::SelvaneApplication app(argc, argv);
  // The start window leads into the main window; the program ends only
  // through the main window's exit step (or a failure the engine reports).
  selvane::Forms::show<selvane::frmStart>();
  const int code = app.exec();
  // The windows go before the application object, each with its data
  // sources and the work they still had under way off the event loop.
  selvane::WindowRegistry::instance().closeAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return code;
}
