#pragma once
#include <QApplication>

namespace selvane {

// The program's application object. It decides what a wait for a file
// another program holds looks like and asks the user whether to try again.
// A failure the database engine reports is shown by fail() and ends the
// program at once, without any window's unload step.
class SelvaneApplication : public QApplication {
  Q_OBJECT
 public:
  SelvaneApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the engine's message and ends the program with code 1.
  static void fail(const QString& message);
  // Ends the program at once with this code: every window closes and no
  // unload step runs.
  static void end(int code);
  // Whether end() or fail() was called, and with which code.
  static bool ended();
  // Ended, or showing the failure that ends it.
  static bool stopping();
  // While the user is asked about a file another program holds, no other
  // handler of ours runs.
  static bool handlersHeld();
  static int endCode();
  static void resetEnded();
};

}  // namespace selvane
