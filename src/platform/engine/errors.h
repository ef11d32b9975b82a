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

// The file stayed locked by another program for longer than the busy
// wait. answered(): the user was asked whether to try again and said no.
class FileBusyError : public EngineError {
 public:
  FileBusyError(const std::string& message, bool answered) : EngineError(message), answered_(answered) {}
  bool answered() const { return answered_; }

 private:
  bool answered_;
};

}  // namespace selvane::engine
