#include "platform/title_bar.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>

namespace selvane {

namespace {

constexpr int kBorder = 1;  // the fixed single border, in pixels

// Draws the border around the window, over its edge.
class BorderPainter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* window = static_cast<QWidget*>(watched);
      QPainter painter(window);
      painter.setPen(window->palette().color(QPalette::WindowText));
      painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
    }
    return false;
  }
};

}  // namespace

QFont TitleBarFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return font;
}

int TitleBarWidth(const QString& title) {
  const QFontMetrics metrics(TitleBarFont());
  // The window's icon and its minimize, maximize and close buttons, each
  // about as wide as the bar is high, and a margin at either end.
  const int button = metrics.height() + 8;
  return metrics.horizontalAdvance(title) + 4 * button + 2 * 8;
}

CaptionBar::CaptionBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("CaptionBar"));
  setFont(TitleBarFont());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionBar::frame(QMainWindow& window) {
  const QSize client = window.size();
  auto* bar = new CaptionBar(&window);
  window.setMenuWidget(bar);
  window.setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  window.installEventFilter(new BorderPainter(&window));
  window.setFixedSize(client.width() + 2 * kBorder, client.height() + bar->sizeHint().height() + 2 * kBorder);
}

QSize CaptionBar::sizeHint() const { return {TitleBarWidth(window()->windowTitle()), fontMetrics().height() + 6}; }

bool CaptionBar::event(QEvent* event) {
  // The window's title, and whether it is the active window, show here.
  if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::WindowActivate ||
      event->type() == QEvent::WindowDeactivate)
    update();
  return QWidget::event(event);
}

void CaptionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool active = window()->isActiveWindow();
  const QPalette& p = palette();
  painter.fillRect(rect(), active ? p.color(QPalette::Active, QPalette::Highlight) : p.color(QPalette::Dark));
  painter.setPen(active ? p.color(QPalette::Active, QPalette::HighlightedText) : p.color(QPalette::Light));
  painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, window()->windowTitle());
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) grip_ = event->globalPosition().toPoint() - window()->pos();
  QWidget::mousePressEvent(event);
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  // The window follows the pointer by itself: the window manager, which
  // draws no frame for it, is not asked to move it.
  if (event->buttons() & Qt::LeftButton) window()->move(event->globalPosition().toPoint() - grip_);
  QWidget::mouseMoveEvent(event);
}

}  // namespace selvane
