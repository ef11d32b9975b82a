#include "platform/handler.h"

#include "platform/application.h"
#include "platform/engine/errors.h"

namespace selvane {

void runHandler(const std::function<void()>& handler) {
  // While a failure is shown and the program ends, or the user is asked
  // about a file another program holds, no further step runs (a window
  // activated again behind the message, a timer).
  if (SelvaneApplication::stopping() || SelvaneApplication::handlersHeld()) return;
  try {
    handler();
  } catch (const engine::FileBusyError& e) {
    // The user chose to give up on a file another program holds; the
    // question already said what happens, so no second box.
    if (e.answered()) SelvaneApplication::end(1);
    else SelvaneApplication::fail(QString::fromUtf8(e.what()));
  } catch (const engine::EngineError& e) {
    SelvaneApplication::fail(QString::fromUtf8(e.what()));
  }
}

}  // namespace selvane
