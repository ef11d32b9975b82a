#include "platform/handler.h"

#include "platform/application.h"
#include "platform/engine/errors.h"

#include <deque>
#include <utility>

namespace selvane {

namespace {

int g_held = 0;

struct KeptStep {
  QPointer<QObject> context;
  std::function<void()> step;
};
std::deque<KeptStep>& keptSteps() {
  static std::deque<KeptStep> kept;
  return kept;
}

}  // namespace

HandlersHeld::HandlersHeld() { ++g_held; }

HandlersHeld::~HandlersHeld() {
  if (--g_held > 0) return;
  std::deque<KeptStep> kept = std::exchange(keptSteps(), {});
  for (KeptStep& k : kept) {
    if (!k.context) continue;
    QObject* context = k.context;
    QMetaObject::invokeMethod(
        context, [context, step = std::move(k.step)]() mutable { deliverWhenFree(context, std::move(step)); },
        Qt::QueuedConnection);
  }
}

bool HandlersHeld::now() { return g_held > 0; }

void deliverWhenFree(QObject* context, std::function<void()> step) {
  if (!context || SelvaneApplication::stopping()) return;
  if (HandlersHeld::now()) {
    keptSteps().push_back({context, std::move(step)});
    return;
  }
  runHandler(step);
}

void runHandler(const std::function<void()>& handler) {
  // While a failure is shown and the program ends, or the user is asked
  // about a file another program holds, no further step runs (a window
  // activated again behind the message, a timer).
  if (SelvaneApplication::stopping() || HandlersHeld::now()) return;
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
