#pragma once
#include <QImage>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QWidget;

namespace selvane {

// The platform reported that a printout could not be made (no printer
// installed, the printer could not be reached). what() is the text to show.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The default printer, behind a seam that tests can observe.
class Printer {
 public:
  // Prints the contents of a window as one page on the default printer,
  // without a print dialog: scaled to fit the page's printable area with its
  // proportions kept, at the page's top left corner, and drawn at the
  // printer's own resolution so that text and lines print sharp. Throws
  // PrintError when the platform cannot print.
  static void print(QWidget& window);

  // The window's contents drawn at `dotsPerPixel` dots for each of its
  // pixels (the image's device pixel ratio).
  static QImage render(QWidget& window, qreal dotsPerPixel);

  // Replaces where printed pages go: the sink receives the window drawn at
  // `dotsPerPixel`. An empty function restores the default printer.
  static void setSink(std::function<void(const QImage&)> sink, qreal dotsPerPixel = 1.0);

  // The default printer named by the print service's own configuration,
  // read from these files without asking the service (which may be
  // stopped): "Default NAME" lines of lpoptions files and the
  // "<DefaultPrinter NAME>" section of printers.conf, the first file that
  // names one winning. Empty when none does.
  static QString configuredDefaultPrinter(const QStringList& files);
  // The user's and the system's configuration files, in that order.
  static QStringList printServiceFiles();
};

}  // namespace selvane
