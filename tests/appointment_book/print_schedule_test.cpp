// The printed schedule: File > "&Print Scheduled Appointments" prints the
// image of the hidden print window over the whole calls table, as much of it
// as the window's size holds, without a dialog; a printer failure is told
// to the user and the program goes on.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPrinterInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <climits>
#include <optional>

#include "appointment_book/frmPrint.h"
#include "appointment_book/frmSelvane.h"
#include "platform/bound_grid.h"
#include "platform/file_jobs.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

namespace selvane {
namespace {

using test::controls;

const QStringList kPrintedFields = {"Day",     "Time",  "Employee", "Customer Name",
                                    "Address", "Phone", "Comments", "Time_Taken"};

// Takes down every text a window draws, as drawn: the letters that reach
// the page, an ellipsis where a text was cut, and the face's size.
class TextRecorder : public QPaintDevice {
 public:
  struct Drawn {
    QString text;
    qreal pointSize;
  };

  explicit TextRecorder(QSize size) : size_(size), engine_(this) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  QList<Drawn> drawn;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / 960;
      case PdmHeightMM: return size_.height() * 254 / 960;
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
      owner_->drawn.push_back({item.text(), item.font().pointSizeF()});
    }
    Type type() const override { return User; }

   private:
    TextRecorder* owner_;
  };
  QSize size_;
  mutable Engine engine_;
};

// What went to the printer, with what the print window showed at that
// moment, in the window's own pixels.
struct Printout {
  QImage image;
  QStringList headers;
  QString recordSource;
  int rows = 0;            // rows of the grid's view
  int headerBottom = 0;    // where the header row ends
  int firstRowShown = -1;  // view row at the top of the grid
  QList<int> rowTops;      // top of each row
  QList<int> columnLefts;  // left edge of each column
  QList<int> columnRights;
  QString firstDay;
  bool cellsSelected = false;  // any cell of the grid selected
  QRect firstDayCell;          // the first row's Day cell, in window pixels
  QColor highlight;            // the grid's selection colour
  QList<TextRecorder::Drawn> drawn;  // every text the window's image holds
  QList<QFont> cellFonts;            // the grid's design face for cells, per column
};

class PrintSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    Printer::setSink([this](const QImage& image) { printouts.push_back(describe(image)); });
  }
  void TearDown() override { Printer::setSink({}); }

  static Printout describe(const QImage& image) {
    Printout out;
    out.image = image;
    QWidget* window = test::findWindow("frmPrint");
    EXPECT_NE(window, nullptr);
    if (!window) return out;
    EXPECT_FALSE(window->isVisible());
    auto* grid = window->findChild<BoundGrid*>("DBGridPrint");
    EXPECT_NE(grid, nullptr);
    if (!grid) return out;
    out.recordSource = grid->dataSource()->RecordSource();
    QTableView* table = grid->table();
    QAbstractItemModel* model = table->model();
    for (int c = 0; c < model->columnCount(); ++c) {
      out.headers << model->headerData(c, Qt::Horizontal).toString();
      const int left = table->viewport()->mapTo(window, QPoint(table->columnViewportPosition(c), 0)).x();
      out.columnLefts << left;
      out.columnRights << left + table->columnWidth(c);
    }
    out.rows = grid->dataSource()->recordset().RecordCount();
    for (int r = 0; r < out.rows; ++r)
      out.rowTops << table->viewport()->mapTo(window, QPoint(0, table->rowViewportPosition(r))).y();
    out.headerBottom = table->viewport()->mapTo(window, QPoint(0, 0)).y();
    out.firstRowShown = table->rowAt(0);
    if (out.rows > 0) {
      out.firstDay = model->data(model->index(0, 0)).toString();
      const QRect cell = table->visualRect(model->index(0, 0));
      out.firstDayCell = QRect(table->viewport()->mapTo(window, cell.topLeft()), cell.size());
    }
    for (int c = 0; c < model->columnCount(); ++c) out.cellFonts << table->font();
    TextRecorder recorder(window->size());
    window->render(&recorder);
    out.drawn = recorder.drawn;
    out.cellsSelected = table->selectionModel()->hasSelection();
    out.highlight = table->palette().color(QPalette::Active, QPalette::Highlight);
    return out;
  }

  void seed(int count) {
    for (int i = 1; i <= count; ++i)
      p.db().exec(QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Address, Phone, Comments, "
                                 "Time_Taken, Invoice, Done) VALUES ('Monday', '1/13/2025 9:%1:00 AM', 'Ann', "
                                 "'Customer %1', '%1 Elm Street', '555-01%1', 'comment %1', '1/12/2025', '%1', 'No')")
                      .arg(i, 2, 10, QChar('0')));
  }

  void print() {
    controls(p.main()).mnuPrint->trigger();
    test::settle();
  }

  // Whether every pixel of the image below the header row is the same
  // colour: nothing but the grid's background was drawn there.
  static bool blankBelowHeader(const Printout& out) {
    const QImage& img = out.image;
    const QRgb background = img.pixel(img.width() / 2, img.height() - 3);
    for (int y = out.headerBottom + 2; y < img.height() - 2; ++y)
      for (int x = 2; x < img.width() - 2; ++x)
        if (img.pixel(x, y) != background) return false;
    return true;
  }

  test::Program p;
  std::vector<Printout> printouts;
};

TEST_F(PrintSchedule, EmptyTablePrintsTheHeadersOnly) {
  p.start();
  test::MessageBoxAnswerer answers;
  print();
  ASSERT_EQ(printouts.size(), 1u);
  const Printout& out = printouts[0];
  EXPECT_EQ(out.image.size(), QSize(twips(9435), twips(6450)) * out.image.devicePixelRatio());
  EXPECT_EQ(out.headers, kPrintedFields);
  EXPECT_EQ(out.rows, 0);
  EXPECT_GT(out.headerBottom, 0);
  EXPECT_TRUE(blankBelowHeader(out));
  EXPECT_EQ(answers.count(), 0);
  // The print window goes once the page is printed.
  EXPECT_EQ(test::findWindow("frmPrint"), nullptr);
}

TEST_F(PrintSchedule, RowsAreDrawnBelowTheHeaders) {
  seed(1);
  p.start();
  print();
  ASSERT_EQ(printouts.size(), 1u);
  EXPECT_EQ(printouts[0].rows, 1);
  EXPECT_FALSE(blankBelowHeader(printouts[0]));
}

// The texts a user met cut short on paper: a time and a day, and in every
// other whole column a text a little wider than the column. Each prints
// whole, a little smaller; a short text keeps the design size; Comments
// shows in part and Time_Taken not at all, as before.
TEST_F(PrintSchedule, EachWholeColumnPrintsItsWholeText) {
  p.start();
  print();
  ASSERT_EQ(printouts.size(), 1u);
  const Printout& empty = printouts.front();
  ASSERT_EQ(empty.columnLefts.size(), 8);
  const QFontMetrics design(empty.cellFonts.front());

  // A text built from `base` that is just wider than column `c`.
  auto slightlyWider = [&](int c, const QString& base) {
    const int width = empty.columnRights[c] - empty.columnLefts[c];
    QString text = base;
    for (int i = 0; design.horizontalAdvance(text) <= width; ++i) text += base[i % base.size()];
    return text;
  };
  const QStringList asMet = {"Wednesday", "17 Dec 2026 09:00:00", "Ann", "Acme", "1 Elm", "555-0101"};
  QStringList wider;
  const QStringList bases = {"Wednesday", "17 Dec 2026 09:00:00", "Christopher", "Northwestern Supplies",
                             "1234 Westminster Avenue", "(555) 010-0199"};
  for (int c = 0; c < 6; ++c) wider << slightlyWider(c, bases[c]);
  for (const QStringList& row : {asMet, wider})
    p.db().exec(QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Address, Phone, Comments, "
                               "Time_Taken) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', 'taken')")
                    .arg(row[0], row[1], row[2], row[3], row[4], row[5], QString(60, QLatin1Char('c'))));

  print();
  ASSERT_EQ(printouts.size(), 2u);
  const Printout& out = printouts.back();
  ASSERT_EQ(out.rows, 2);
  auto drawnSize = [&](const QString& text) -> std::optional<qreal> {
    for (const TextRecorder::Drawn& d : out.drawn)
      if (d.text == text) return d.pointSize;
    return std::nullopt;
  };
  const qreal designSize = out.cellFonts.front().pointSizeF();
  struct Expected {
    const QStringList& texts;
    bool smaller;  // a little wider than its column, so drawn smaller
  };
  for (const Expected& e : {Expected{asMet, false}, Expected{wider, true}})
    for (const QString& text : e.texts) {
      SCOPED_TRACE(text.toStdString());
      const std::optional<qreal> size = drawnSize(text);
      ASSERT_TRUE(size.has_value()) << "printed whole";
      if (e.smaller) EXPECT_LT(*size, designSize);
      EXPECT_GE(*size, designSize * 0.75) << "only a little smaller";
    }
  EXPECT_EQ(drawnSize("Ann"), designSize) << "a text that fits keeps its size";
  for (const TextRecorder::Drawn& d : out.drawn) {
    EXPECT_FALSE(d.text.contains(QChar(0x2026)) && !d.text.startsWith(QLatin1Char('c'))) << d.text.toStdString();
    EXPECT_NE(d.text, "taken") << "Time_Taken is never in the image";
  }
}

// More rows than the window holds: the image shows the table from its
// first row down to the window's bottom edge, and no further.
TEST_F(PrintSchedule, OnlyTheFirstRowsFitOnThePrintout) {
  seed(60);
  p.start();
  print();
  ASSERT_EQ(printouts.size(), 1u);
  const Printout& out = printouts[0];
  ASSERT_EQ(out.rows, 60);
  EXPECT_EQ(out.firstRowShown, 0);
  EXPECT_EQ(out.firstDay, "Monday");
  const int height = out.image.height();
  const int inside = std::count_if(out.rowTops.begin(), out.rowTops.end(), [&](int top) { return top < height; });
  EXPECT_GT(inside, 5);
  EXPECT_LT(inside, 60);
  EXPECT_EQ(out.rowTops[0], out.headerBottom);
  EXPECT_GE(out.rowTops.back(), height);
}

// The columns are the print window's eight, whatever the main grid shows:
// the first six whole, "Comments" cut by the window's edge, "Time_Taken"
// beyond it.
TEST_F(PrintSchedule, ColumnsAreTheFixedEightCutByTheWindow) {
  seed(3);
  p.start();
  // A search on the main grid does not narrow the printout.
  p.main().Data1->setRecordSource("Select * From calls Where Invoice = ?", {"02"});
  p.main().Data1->Refresh();
  ASSERT_EQ(p.main().Data1->recordset().RecordCount(), 1);

  print();
  ASSERT_EQ(printouts.size(), 1u);
  const Printout& out = printouts[0];
  EXPECT_EQ(out.recordSource, "select * from calls");
  EXPECT_EQ(out.rows, 3);
  ASSERT_EQ(out.headers, kPrintedFields);
  const int width = out.image.width();
  for (int c = 0; c < 6; ++c) EXPECT_LE(out.columnRights[c], width) << kPrintedFields[c].toStdString();
  EXPECT_LT(out.columnLefts[6], width);
  EXPECT_GT(out.columnRights[6], width);
  EXPECT_GE(out.columnLefts[7], width);
  EXPECT_EQ(p.main().Data1->recordset().RecordCount(), 1);
}

TEST_F(PrintSchedule, PrintingTwiceLoadsTheWindowAgain) {
  seed(4);
  p.start();
  print();
  EXPECT_EQ(test::findWindow("frmPrint"), nullptr);
  p.db().exec("DELETE FROM calls WHERE Invoice = '04'");
  print();
  ASSERT_EQ(printouts.size(), 2u);
  EXPECT_EQ(printouts[0].rows, 4);
  EXPECT_EQ(printouts[1].rows, 3);
  EXPECT_EQ(printouts[1].headers, kPrintedFields);
  EXPECT_EQ(printouts[1].image.size(), printouts[0].image.size());
  EXPECT_NE(printouts[1].image, printouts[0].image);
  EXPECT_EQ(test::findWindow("frmPrint"), nullptr);

  // Unchanged data prints the same image.
  print();
  ASSERT_EQ(printouts.size(), 3u);
  EXPECT_EQ(printouts[2].image, printouts[1].image);
}

// Each printout loads the print window, whose load step opens its view of
// calls, and sets another record source at once: the view it opened is
// never listed, the one printed is listed once.
TEST_F(PrintSchedule, ListsNoViewThePrintoutReplaces) {
  seed(4);
  p.start();
  const std::shared_ptr<FileJobs> jobs = FileJobs::of(p.db().path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return jobs->open() == 0; })) << "the start-up's listings are in";
  const int listings = jobs->started(FileJobs::Kind::Listing);
  print();
  print();
  test::settle();  // the moment a listing of the window's load would start
  EXPECT_EQ(jobs->started(FileJobs::Kind::Listing), listings);
  EXPECT_EQ(jobs->open(), 0);
  ASSERT_EQ(printouts.size(), 2u);
  EXPECT_EQ(printouts[1].rows, 4);
}

// The printout is a picture of the rows: no cell of it is marked as the
// current one, neither by selection nor by its colour on the page.
TEST_F(PrintSchedule, NoCellIsMarkedAsCurrent) {
  seed(3);
  p.start();
  print();
  ASSERT_EQ(printouts.size(), 1u);
  const Printout& out = printouts[0];
  EXPECT_FALSE(out.cellsSelected);
  ASSERT_TRUE(out.firstDayCell.isValid());
  int marked = 0;
  for (int y = out.firstDayCell.top(); y <= out.firstDayCell.bottom(); ++y)
    for (int x = out.firstDayCell.left(); x <= out.firstDayCell.right(); ++x)
      if (out.image.pixelColor(x, y) == out.highlight) ++marked;
  EXPECT_EQ(marked, 0);
}

// Drawn at the printer's resolution, the window's text has detail finer
// than one of its pixels: it is drawn anew, not a screen image enlarged.
TEST_F(PrintSchedule, PageIsDrawnAtThePrintersResolution) {
  seed(3);
  p.start();
  constexpr int kDots = 4;
  Printer::setSink([this](const QImage& image) { printouts.push_back(describe(image)); }, kDots);
  print();
  ASSERT_EQ(printouts.size(), 1u);
  const QImage& page = printouts[0].image;
  EXPECT_EQ(page.size(), QSize(twips(9435), twips(6450)) * kDots);
  EXPECT_EQ(page.devicePixelRatio(), kDots);

  // Blocks of kDots x kDots dots stand for one window pixel; where text is,
  // many of them hold more than one colour.
  const QRect text = printouts[0].firstDayCell;
  ASSERT_TRUE(text.isValid());
  int detailed = 0;
  for (int by = text.top(); by <= text.bottom(); ++by)
    for (int bx = text.left(); bx <= text.right(); ++bx) {
      const QRgb first = page.pixel(bx * kDots, by * kDots);
      bool mixed = false;
      for (int dy = 0; dy < kDots && !mixed; ++dy)
        for (int dx = 0; dx < kDots && !mixed; ++dx) mixed = page.pixel(bx * kDots + dx, by * kDots + dy) != first;
      if (mixed) ++detailed;
    }
  EXPECT_GT(detailed, 10);
}

// A printer failure is shown, not fatal: the main window stays and the
// next printout works.
TEST_F(PrintSchedule, PrinterFailureIsToldAndTheProgramGoesOn) {
  seed(2);
  p.start();
  Printer::setSink([](const QImage&) { throw PrintError("No default printer is installed."); });
  test::MessageBoxAnswerer answers;
  print();
  ASSERT_EQ(answers.count(), 1);
  EXPECT_EQ(answers.texts[0], "No default printer is installed.");
  EXPECT_EQ(answers.titles[0], "Selvane");
  EXPECT_EQ(answers.icons[0], QMessageBox::Warning);
  EXPECT_EQ(test::findWindow("frmPrint"), nullptr);
  EXPECT_NE(test::findWindow("frmSelvane"), nullptr);

  Printer::setSink([this](const QImage& image) { printouts.push_back(describe(image)); });
  print();
  ASSERT_EQ(printouts.size(), 1u);
  EXPECT_EQ(printouts[0].rows, 2);
  EXPECT_EQ(answers.count(), 1);
}

// The real printer: where none is installed the platform's refusal comes
// back as a PrintError to show, never as a file written instead.
TEST(DefaultPrinter, NoPrinterInstalledIsAPrintError) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
  QWidget window;
  window.resize(100, 50);
  try {
    Printer::print(window);
    ADD_FAILURE() << "printed without a printer";
  } catch (const PrintError& e) {
    // Either case names what went wrong; a configured default is named.
    const QString configured = Printer::configuredDefaultPrinter(Printer::printServiceFiles());
    const QString told = QString::fromStdString(e.what());
    if (configured.isEmpty()) EXPECT_EQ(told, "No default printer is installed. The schedule was not printed.");
    else EXPECT_EQ(told, "The printer \"" + configured + "\" could not be reached. The schedule was not printed.");
  }
}

// The default printer that the print service's configuration names, read
// while the service may be stopped: the user's file before the system's.
TEST(DefaultPrinter, ConfiguredDefaultIsReadFromTheServicesFiles) {
  QTemporaryDir dir;
  auto write = [&](const QString& name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
  };
  const QString user = write("lpoptions", "Dest Other sides=one-sided\nDefault Office_Laser/draft media=A4\n");
  const QString system = write("printers.conf",
                               "# written by cupsd\n<DefaultPrinter Front-Desk>\nInfo x\n"
                               "</DefaultPrinter>\n<Printer Back>\n</Printer>\n");
  const QString none = write("empty", "Dest Other\n");
  const QString missing = dir.filePath("absent");

  struct Case {
    QStringList files;
    QString named;
  };
  const Case cases[] = {
      {{user, system}, "Office_Laser"},
      {{system, user}, "Front-Desk"},
      {{missing, none, system}, "Front-Desk"},
      {{none, missing}, ""},
      {{}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Printer::configuredDefaultPrinter(c.files), c.named) << c.files.join(',').toStdString();
}

}  // namespace
}  // namespace selvane
