#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>
#include <algorithm>

namespace selvane {

namespace {

struct Sink {
  std::function<void(const QImage&)> fn;
  qreal dotsPerPixel = 1.0;
};

Sink& sink() {
  static Sink s;
  return s;
}

const char* const kNotPrinted = " The schedule was not printed.";

PrintError unreachable(const QString& name) {
  return PrintError((QStringLiteral("The printer \"%1\" could not be reached.").arg(name) + QLatin1String(kNotPrinted))
                        .toStdString());
}

// The service lists no printer when it is stopped: a default named in its
// configuration then is a printer that could not be reached, not a missing
// one.
QPrinterInfo defaultPrinterOrThrow() {
  const QPrinterInfo target = QPrinterInfo::defaultPrinter();
  if (!target.isNull()) return target;
  const QString configured = Printer::configuredDefaultPrinter(Printer::printServiceFiles());
  if (!configured.isEmpty()) throw unreachable(configured);
  throw PrintError(std::string("No default printer is installed.") + kNotPrinted);
}

void printOnDefaultPrinter(QWidget& window) {
  const QPrinterInfo target = defaultPrinterOrThrow();
  // Without a printer behind it QPrinter falls back to writing a PDF file
  // nobody asked for; the check above comes first for that reason.
  QPrinter printer(target, QPrinter::PrinterResolution);
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setDocName(QStringLiteral("Appointment Schedule"));
  QPainter painter;
  if (!painter.begin(&printer)) throw unreachable(target.printerName());

  const QRect page = painter.viewport();
  const qreal across = qreal(page.width()) / std::max(1, window.width());
  const qreal down = qreal(page.height()) / std::max(1, window.height());
  const QImage drawn = Printer::render(window, std::min(across, down));
  // Dot for dot: the window was drawn at the page's own resolution.
  painter.drawImage(QRectF(page.topLeft(), QSizeF(drawn.size())), drawn, QRectF(drawn.rect()));
  if (!painter.end()) throw PrintError("The printer reported an error. The schedule may not have been printed.");
}

}  // namespace

QImage Printer::render(QWidget& window, qreal dotsPerPixel) {
  const QSize dots = (QSizeF(window.size()) * dotsPerPixel).toSize();
  QImage image(dots, QImage::Format_RGB32);
  image.setDevicePixelRatio(dotsPerPixel);
  image.fill(window.palette().color(QPalette::Window));
  // Drawn anew at this resolution, not a screen image scaled up: text and
  // lines keep their edges.
  window.render(&image);
  return image;
}

void Printer::print(QWidget& window) {
  if (sink().fn) sink().fn(render(window, sink().dotsPerPixel));
  else printOnDefaultPrinter(window);
}

void Printer::setSink(std::function<void(const QImage&)> fn, qreal dotsPerPixel) {
  sink().fn = std::move(fn);
  sink().dotsPerPixel = dotsPerPixel;
}

QString Printer::configuredDefaultPrinter(const QStringList& files) {
  static const QRegularExpression lpoptions(QStringLiteral("^\\s*Default\\s+([^\\s/]+)"));
  static const QRegularExpression printersConf(QStringLiteral("^\\s*<DefaultPrinter\\s+([^>\\s]+)\\s*>"));
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    QTextStream in(&file);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      for (const QRegularExpression* form : {&lpoptions, &printersConf}) {
        const QRegularExpressionMatch m = form->match(line);
        if (m.hasMatch()) return m.captured(1);
      }
    }
  }
  return QString();
}

QStringList Printer::printServiceFiles() {
  return {QDir::homePath() + QStringLiteral("/.cups/lpoptions"), QStringLiteral("/etc/cups/lpoptions"),
          QStringLiteral("/etc/cups/printers.conf")};
}

}  // namespace selvane
