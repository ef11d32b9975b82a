#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTimer;

namespace selvane::test {

// Answers every message box that opens while it lives, as a user would:
// by clicking the button whose text (without its '&') is `button`; a box
// that does not offer it is closed with its Escape button, so that a wrong
// box fails the test instead of hanging it. Records what each box said.
class MessageBoxAnswerer : public QObject {
  Q_OBJECT
 public:
  explicit MessageBoxAnswerer(const QString& button = QStringLiteral("OK"));
  ~MessageBoxAnswerer() override;

  // Changes the button clicked on the boxes still to come.
  void answerWith(const QString& button) { button_ = button; }
  // Runs just before each click, while the box is still open (the user
  // doing something before answering).
  void beforeAnswering(std::function<void()> step) { before_ = std::move(step); }

  int count() const { return texts.size(); }
  QStringList texts;
  QStringList titles;
  QList<QStringList> buttons;  // the buttons each box offered, as shown
  QList<int> icons;            // each box's QMessageBox::Icon
  QStringList objectNames;

 private:
  void poll();
  QString button_;
  std::function<void()> before_;
  QTimer* timer_;
};

}  // namespace selvane::test
