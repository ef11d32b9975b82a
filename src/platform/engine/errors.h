#pragma once
#include <stdexcept>
#include <string>

namespace selvane::engine {

// A failure the database engine reports: a missing file, a missing table,
// a rejected statement. Nothing in the program handles it; it reaches the
// application, which shows the message and ends the program.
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

}  // namespace selvane::engine
