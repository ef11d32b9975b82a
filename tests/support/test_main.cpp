// Runs GoogleTest inside the program's application object, so that window
// tests see the same failure handling as the program. Tests run headless
// (QT_QPA_PLATFORM=offscreen, set by CTest).
#include <gtest/gtest.h>

#include "platform/application.h"

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform says so each time a window is raised or sized;
// that hides the messages that matter.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  g_defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  g_defaultHandler = qInstallMessageHandler(quietHandler);
  selvane::SelvaneApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
