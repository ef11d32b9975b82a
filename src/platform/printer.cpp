#include "platform/printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace selvane {

namespace {

std::function<void(const QImage&)>& sink() {
  static std::function<void(const QImage&)> fn;
  return fn;
}

void printOnDefaultPrinter(const QImage& image) {
  const QPrinterInfo target = QPrinterInfo::defaultPrinter();
  // Without this check QPrinter falls back to writing a PDF file nobody
  // asked for.
  if (target.isNull()) throw PrintError("No default printer is installed. The schedule was not printed.");

  QPrinter printer(target, QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setDocName(QStringLiteral("Appointment Schedule"));
  QPainter painter;
  if (!painter.begin(&printer))
    throw PrintError(QStringLiteral("The printer \"%1\" could not be opened. The schedule was not printed.")
                         .arg(target.printerName())
                         .toStdString());
  const QRect page = painter.viewport();
  QSize placed = image.size();
  placed.scale(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(page.topLeft(), placed), image);
  if (!painter.end()) throw PrintError("The printer reported an error. The schedule may not have been printed.");
}

}  // namespace

void Printer::print(const QImage& image) {
  if (sink())
    sink()(image);
  else
    printOnDefaultPrinter(image);
}

void Printer::setSink(std::function<void(const QImage&)> fn) { sink() = std::move(fn); }

}  // namespace selvane
