#pragma once
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QEvent;

namespace selvane {

// While one lives the user waits for the program: the busy cursor shows,
// and the user's input (keys, the mouse, the wheel, touch) is kept, in the
// order it came, and handed on to where it was going once the last one
// goes; so is the closing of a window from its frame. Painting and
// everything else go on meanwhile.
class UserWaits : public QObject {
  Q_OBJECT

 public:
  UserWaits();
  ~UserWaits() override;
  UserWaits(const UserWaits&) = delete;
  UserWaits& operator=(const UserWaits&) = delete;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  struct Kept {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  std::vector<Kept> kept_;
};

}  // namespace selvane
