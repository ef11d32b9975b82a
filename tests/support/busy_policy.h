#pragma once
#include <QStringList>
#include <functional>

#include "platform/engine/busy.h"

namespace selvane::test {

// For its life, the engine's busy policy is one that records what the
// engine told the user interface, in order ("wait", "done waiting", "ask"),
// and answers the retry question with `answer`; the policy before it comes
// back at its end.
class RecordedPolicy {
 public:
  explicit RecordedPolicy(std::function<bool()> answer) : saved_(engine::busyPolicy()) {
    engine::BusyPolicy p;
    p.waiting = [this](bool on) { events << (on ? "wait" : "done waiting"); };
    p.retry = [this, answer = std::move(answer)](const QString& path, engine::FileTrouble trouble) {
      events << "ask";
      asked << path;
      troubles << trouble;
      return answer();
    };
    engine::setBusyPolicy(p);
  }
  ~RecordedPolicy() { engine::setBusyPolicy(saved_); }
  RecordedPolicy(const RecordedPolicy&) = delete;
  RecordedPolicy& operator=(const RecordedPolicy&) = delete;

  QStringList events;
  QStringList asked;
  QList<engine::FileTrouble> troubles;

 private:
  engine::BusyPolicy saved_;
};

}  // namespace selvane::test
