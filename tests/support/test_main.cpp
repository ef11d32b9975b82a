// Runs GoogleTest inside the program's application object, so that window
// tests see the same failure handling as the program. Tests run headless
// (QT_QPA_PLATFORM=offscreen, set by CTest).
#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  selvane::SelvaneApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
