#pragma once
#include <QFont>
#include <QString>
#include <QWidget>

class QMainWindow;

namespace selvane {

// The face a window manager draws window titles in: the platform's title
// font, bold.
QFont TitleBarFont();

// The width a window needs for the window manager's title bar to show
// `title` whole beside the window's icon and its buttons.
int TitleBarWidth(const QString& title);

// The title bar of a window that has no control box: the caption alone, in
// the title colours of an active or inactive window, with no button and no
// window menu. Dragging it moves the window. Window managers put a close
// box on every title bar they draw, so such a window asks for none and
// draws this one, with its fixed single border, itself.
class CaptionBar : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionBar(QWidget* window);

  // Gives a window without a frame of the window manager's its caption bar
  // and border; its client area keeps the size it had.
  static void frame(QMainWindow& window);

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPoint grip_;  // where the pointer holds the window, from its top left corner
};

}  // namespace selvane
