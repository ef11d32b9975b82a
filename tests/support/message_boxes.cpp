#include "support/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace selvane::test {

MessageBoxAnswerer::MessageBoxAnswerer(const QString& button) : button_(button), timer_(new QTimer(this)) {
  connect(timer_, &QTimer::timeout, this, &MessageBoxAnswerer::poll);
  timer_->start(5);
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

void MessageBoxAnswerer::poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  QStringList shown;
  QAbstractButton* target = nullptr;
  for (QAbstractButton* b : box->buttons()) {
    shown << b->text();
    if (QString(b->text()).remove('&') == button_) target = b;
  }
  // A box without the expected button is a fault the test is about to
  // report: close it with its Escape button rather than leave it open and
  // hang the test.
  if (!target) target = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
  if (!target) return;
  texts << box->text();
  titles << box->windowTitle();
  buttons << shown;
  icons << box->icon();
  objectNames << box->objectName();
  if (before_) before_();
  QTest::mouseClick(target, Qt::LeftButton);
}

}  // namespace selvane::test
