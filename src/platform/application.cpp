#include "platform/application.h"

#include <QCursor>
#include <QIcon>
#include <QMessageBox>
#include <QThread>

#include "platform/classic_look.h"
#include "platform/engine/busy.h"
#include "platform/engine/errors.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/mnemonics.h"
#include "platform/window_registry.h"

// The pictures of the platform library: registered by the application
// object, before any window can ask for them.
static void initAssets() { Q_INIT_RESOURCE(assets); }

namespace selvane {

namespace {
bool g_ended = false;
bool g_failing = false;
int g_endCode = 0;

// The question when the file stays unusable: what stops it, and what the
// user can do about it.
QString retryQuestion(const QString& path, engine::FileTrouble trouble) {
  QString what, remedy;
  switch (trouble) {
    case engine::FileTrouble::Held:
      what = QStringLiteral("The appointment file '%1' is being used by another program, so Selvane cannot read or "
                            "save it just now.");
      remedy = QStringLiteral("Close that program or wait until it is done");
      break;
    case engine::FileTrouble::DiskFull:
      what = QStringLiteral("The disk that holds the appointment file '%1' is full, so Selvane cannot save to it "
                            "just now.");
      remedy = QStringLiteral("Make room on that disk");
      break;
    case engine::FileTrouble::ReadOnly:
      what = QStringLiteral("The appointment file '%1' or its folder is read-only, so Selvane cannot save to it "
                            "just now.");
      remedy = QStringLiteral("Allow writing to the file and its folder");
      break;
    case engine::FileTrouble::WriteFailed:
      what = QStringLiteral("The disk reported an error while Selvane was saving to the appointment file '%1', so "
                            "it cannot save to it just now.");
      remedy = QStringLiteral("Check the disk");
      break;
  }
  return what.arg(path) + QStringLiteral("\n\n") + remedy +
         QStringLiteral(", then choose Retry. Cancel ends Selvane; what you have not yet saved is lost.");
}

// The file another program holds, or a write the disk or the folder
// refuses: the wait shows the busy cursor, and when it runs out the user
// decides. Retry runs the same step again, so that nothing pending is
// lost; Cancel ends the program.
engine::BusyPolicy userDecidesWhenBusy() {
  engine::BusyPolicy policy;
  policy.waiting = [](bool waiting) {
    if (waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  policy.retry = [](const QString& path, engine::FileTrouble trouble) {
    // Once the program is ending, nothing is waiting for the file.
    if (SelvaneApplication::stopping()) return false;
    // While the question is open, timers of ours wait their turn: a tick
    // would only meet the same locked file and ask again.
    const HandlersHeld held;
    return MsgBox(retryQuestion(path, trouble), MsgStyle::RetryCancel + MsgStyle::Exclamation) == MsgAnswer::Retry;
  };
  return policy;
}
}  // namespace

SelvaneApplication::SelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("selvane"));
  setOrganizationName(QStringLiteral("selvane"));
  // The program ends only through the main window's exit step: unloading
  // the start window, the last visible one for a moment, must not end it.
  setQuitOnLastWindowClosed(false);
  initAssets();
  setWindowIcon(QIcon(QStringLiteral(":/icons/selvane.png")));
  applyClassicLook();
  installEventFilter(new MnemonicArbiter(this));
  engine::setBusyPolicy(userDecidesWhenBusy());
}

bool SelvaneApplication::notify(QObject* receiver, QEvent* event) {
  // Every handler of ours catches the engine's failures where it starts
  // (platform/handler.h); this is the last stop for one that was missed.
  try {
    return QApplication::notify(receiver, event);
  } catch (const engine::FileBusyError& e) {
    // The user already chose to give up on the file: no second message.
    if (e.answered()) end(1);
    else if (!stopping()) fail(QString::fromUtf8(e.what()));
  } catch (const engine::EngineError& e) {
    // A window drawn while the program ends may still meet the file it
    // gave up on; the program is ending, there is nothing more to say.
    if (!stopping()) fail(QString::fromUtf8(e.what()));
  }
  return false;
}

void SelvaneApplication::fail(const QString& message) {
  g_failing = true;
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
bool SelvaneApplication::stopping() { return g_ended || g_failing; }
bool SelvaneApplication::handlersHeld() { return HandlersHeld::now(); }
int SelvaneApplication::endCode() { return g_endCode; }
void SelvaneApplication::resetEnded() {
  g_ended = false;
  g_failing = false;
  g_endCode = 0;
}

}  // namespace selvane
