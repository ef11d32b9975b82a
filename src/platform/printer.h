#pragma once
#include <QImage>
#include <functional>
#include <stdexcept>

namespace selvane {

// The platform reported that a printout could not be made (no printer
// installed, the printer could not be opened). what() is the text to show.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The default printer, behind a seam that tests can observe.
class Printer {
 public:
  // Prints one image as one page on the default printer, without a print
  // dialog, scaled to fit the page's printable area with its proportions
  // kept, at the page's top left corner. Throws PrintError when the
  // platform cannot print.
  static void print(const QImage& image);
  // Replaces where printed images go; an empty function restores the
  // default printer.
  static void setSink(std::function<void(const QImage&)> sink);
};

}  // namespace selvane
