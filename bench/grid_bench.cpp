// How the bound grid copes with a big view: a History table of a million
// rows. Opening the grid should cost what opening the data source costs,
// and scrolling a page should cost a page of rows, whatever the table holds.
//
//   grid_bench [--rows=N] [--shot=file.png] [benchmark options]
//
// --shot shows the grid in a window (run it under a display, e.g. Xvfb),
// saves an image of its first screen and prints how long the open took.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/bound_grid.h"
#include "platform/data_navigator.h"
#include "platform/data_source.h"
#include "platform/engine/schema.h"

using namespace selvane;

namespace {

const QStringList kHistoryFields = {"time",     "day",      "Customer Name", "Address", "Phone",
                                    "Employee", "Comments", "Time_Taken",    "Invoice"};

QString g_path;
int g_rows = 1000000;

void fillHistory(const QString& path, int rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open the bench file");
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO History VALUES (?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
  static const char* days[] = {"Monday", "Tuesday", "Wensday", "Thursday", "Friday", "Saturday", "Sunday"};
  static const char* staff[] = {"Ann Brook", "Bob Carter", "Cy Dunn", "Dee Evans"};
  for (int i = 0; i < rows; ++i) {
    const QByteArray values[] = {QStringLiteral("%1/%2/2024 %3:%4:00 AM")
                                     .arg(1 + i % 12)
                                     .arg(1 + i % 28)
                                     .arg(8 + i % 4)
                                     .arg(i % 60, 2, 10, QChar('0'))
                                     .toUtf8(),
                                 QByteArray(days[i % 7]),
                                 QStringLiteral("Customer %1").arg(i).toUtf8(),
                                 QStringLiteral("%1 Main Street").arg(1 + i % 9000).toUtf8(),
                                 QStringLiteral("555-%1").arg(i % 10000, 4, 10, QChar('0')).toUtf8(),
                                 QByteArray(staff[i % 4]),
                                 QStringLiteral("service call %1").arg(i).toUtf8(),
                                 QByteArray(),
                                 QByteArray::number(100000 + i)};
    for (int c = 0; c < 9; ++c)
      sqlite3_bind_text(st, c + 1, values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Paints the grid's cells as the screen would, reading what they show.
void paintCells(BoundGrid* grid) {
  static QImage canvas;
  QWidget* cells = grid->table()->viewport();
  if (canvas.size() != cells->size()) canvas = QImage(cells->size(), QImage::Format_ARGB32_Premultiplied);
  cells->render(&canvas);
}

// The history window's arrangement, reduced to the grid and its bar.
struct HistoryWindow {
  QWidget window;
  DataSource* source;
  BoundGrid* grid;

  explicit HistoryWindow(bool withGrid) {
    source = new DataSource("Data1", "History", &window);
    source->setDatabaseName(g_path);
    grid = new BoundGrid("DBGridHistory", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid, 1);
    layout->addWidget(new DataNavigator(source, "Browse Records", &window));
    if (withGrid) {
      grid->setAllowAddNew(true);
      grid->setAllowUpdate(true);
      grid->setAllowDelete(true);
      grid->bind(source, kHistoryFields);
    }
    window.resize(1200, 800);
  }
};

// The data source alone: the cost the grid is measured against.
void BM_OpenDataSource(benchmark::State& state) {
  HistoryWindow w(false);
  for (auto _ : state) w.source->Refresh();
  state.counters["rows"] = w.source->recordset().RecordCount();
}
BENCHMARK(BM_OpenDataSource)->Unit(benchmark::kMillisecond);

// The same refresh with a grid bound to it and shown.
void BM_OpenGrid(benchmark::State& state) {
  HistoryWindow w(true);
  w.window.show();
  for (auto _ : state) {
    w.source->Refresh();
    paintCells(w.grid);
  }
  state.counters["rows"] = w.grid->table()->model()->rowCount();
}
BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMillisecond);

// One page down and painted, walking from the top towards the end.
void BM_ScrollPage(benchmark::State& state) {
  HistoryWindow w(true);
  w.window.show();
  w.source->Refresh();
  QScrollBar* bar = w.grid->table()->verticalScrollBar();
  for (auto _ : state) {
    int next = bar->value() + bar->pageStep();
    if (next > bar->maximum()) next = 0;
    bar->setValue(next);
    paintCells(w.grid);
  }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);

// The same page painted again: the painting alone, its rows already read.
void BM_PaintSamePage(benchmark::State& state) {
  HistoryWindow w(true);
  w.window.show();
  w.source->Refresh();
  for (auto _ : state) paintCells(w.grid);
}
BENCHMARK(BM_PaintSamePage)->Unit(benchmark::kMicrosecond);

// A jump to a far place in the view, as dragging the scroll bar does.
void BM_JumpFar(benchmark::State& state) {
  HistoryWindow w(true);
  w.window.show();
  w.source->Refresh();
  QScrollBar* bar = w.grid->table()->verticalScrollBar();
  int step = 0;
  for (auto _ : state) {
    bar->setValue(int((long long)bar->maximum() * (++step % 97) / 97));
    paintCells(w.grid);
  }
}
BENCHMARK(BM_JumpFar)->Unit(benchmark::kMicrosecond);

int takeShot(const QString& file) {
  HistoryWindow w(true);
  w.window.setWindowTitle("Selvane Appointment History");
  w.window.show();
  QApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  w.source->open();
  const qint64 sourceMs = clock.elapsed();
  paintCells(w.grid);
  const qint64 shownMs = clock.elapsed();
  QApplication::processEvents();
  const bool saved = w.window.grab().save(file);
  std::printf("rows %d: data source opened in %lld ms, grid shown in %lld ms; image %s %s\n",
              w.grid->table()->model()->rowCount() - 1, (long long)sourceMs, (long long)shownMs, qPrintable(file),
              saved ? "saved" : "NOT saved");
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString shot;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg.startsWith("--rows=")) g_rows = arg.mid(7).toInt();
    else if (arg.startsWith("--shot=")) shot = arg.mid(7);
    else rest.push_back(argv[i]);
  }
  QTemporaryDir dir;
  g_path = dir.filePath("callinfo.mdb");
  engine::createCallinfoFile(g_path);
  QElapsedTimer clock;
  clock.start();
  fillHistory(g_path, g_rows);
  std::printf("built %d History rows in %lld ms\n", g_rows, (long long)clock.elapsed());

  if (!shot.isEmpty()) return takeShot(shot);

  int restCount = int(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
