#pragma once
#include <stdexcept>
#include <string>

namespace selvane::engine {

// A failure the database engine reports: a missing file, a missing table,
// a rejected statement. No step handles it; the handler that started the
// step shows the message and ends the program (platform/handler.h).
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A keyword that is no valid pattern for `like` (an unclosed '[').
// Searches catch it and report it; the program goes on.
class PatternError : public EngineError {
 public:
  using EngineError::EngineError;
};

// Why the file could not be read or written just now, where the user can
// put it right and try the same step again.
enum class FileTrouble {
  Held,         // another program holds it
  DiskFull,     // the disk has no room for what was written
  ReadOnly,     // the file, or the folder its journal goes into, may not be written
  WriteFailed,  // the disk reported an error while it was written
};

// The file stayed unusable for longer than the busy wait: locked by
// another program, or a write the disk or the folder refused (trouble()).
// answered(): the user was asked whether to try again and said no.
class FileBusyError : public EngineError {
 public:
  FileBusyError(const std::string& message, bool answered, FileTrouble trouble = FileTrouble::Held)
      : EngineError(message), answered_(answered), trouble_(trouble) {}
  bool answered() const { return answered_; }
  FileTrouble trouble() const { return trouble_; }

 private:
  bool answered_;
  FileTrouble trouble_;
};

}  // namespace selvane::engine
