#include "platform/application.h"

#include <QMessageBox>
#include <QThread>

#include "platform/classic_look.h"
#include "platform/engine/errors.h"
#include "platform/mnemonics.h"
#include "platform/window_registry.h"

namespace selvane {

namespace {
bool g_ended = false;
int g_endCode = 0;
}  // namespace

SelvaneApplication::SelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("selvane"));
  setOrganizationName(QStringLiteral("selvane"));
  // The program ends only through the main window's exit step: unloading
  // the start window, the last visible one for a moment, must not end it.
  setQuitOnLastWindowClosed(false);
  applyClassicLook();
  installEventFilter(new MnemonicArbiter(this));
}

bool SelvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const engine::EngineError& e) {
    fail(QString::fromUtf8(e.what()));
  }
  return false;
}

void SelvaneApplication::fail(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Selvane"), message, QMessageBox::Ok);
  box.setObjectName(QStringLiteral("EngineErrorBox"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
  end(1);
}

void SelvaneApplication::end(int code) {
  g_ended = true;
  g_endCode = code;
  WindowRegistry::instance().closeAll();
  // Asked outside any event loop (a test driving the windows directly),
  // exit() would only make every later loop, a message box's among them,
  // return at once.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(code);
}

bool SelvaneApplication::ended() { return g_ended; }
int SelvaneApplication::endCode() { return g_endCode; }
void SelvaneApplication::resetEnded() {
  g_ended = false;
  g_endCode = 0;
}

}  // namespace selvane
