#include "platform/application.h"

int main(int argc, char** argv) {
  selvane::SelvaneApplication app(argc, argv);
  return 0;
}
