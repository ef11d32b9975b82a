// make-callinfo PATH: creates a new, empty callinfo.mdb with the six tables.
// It never overwrites a file that is already there.
#include <QCoreApplication>
#include <cstdio>

#include "platform/engine/errors.h"
#include "platform/engine/schema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-callinfo PATH\n");
    return 2;
  }
  try {
    selvane::engine::createCallinfoFile(QString::fromLocal8Bit(argv[1]));
  } catch (const selvane::engine::EngineError& e) {
    std::fprintf(stderr, "make-callinfo: %s\n", e.what());
    return 1;
  }
  return 0;
}
