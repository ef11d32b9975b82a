// Program folders for the window benchmarks: a callinfo.mdb whose History
// holds N generated rows (made once into /tmp in one transaction through a
// prepared insert, reused while the count matches), and the program and its
// settings pointed at such a folder.
#pragma once
#include <sqlite3.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QThread>
#include <stdexcept>
#include <string>

#include "platform/engine/schema.h"
#include "platform/form.h"
#include "platform/program_folder.h"
#include "platform/window_registry.h"

namespace selvane::bench {

namespace history_detail {

inline void check(sqlite3* db, int rc, int expected = SQLITE_OK) {
  if (rc != expected) throw std::runtime_error(std::string("bench file: ") + sqlite3_errmsg(db));
}

inline long long historyRows(const QString& path) {
  if (!QFile::exists(path)) return -1;
  sqlite3* db = nullptr;
  long long n = -1;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM History", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return n;
}

}  // namespace history_detail

// The folder; its callinfo.mdb has `rows` History rows and nothing else.
// Half the customer names end in "son", every other row.
inline QString historyFolder(long long rows) {
  using namespace history_detail;
  const QString folder = QDir::temp().filePath(QStringLiteral("selvane-history-%1").arg(rows));
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  if (historyRows(path) == rows) return folder;
  QFile::remove(path);
  engine::createCallinfoFile(path);
  sqlite3* db = nullptr;
  check(db, sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
  check(db, sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr));
  sqlite3_stmt* st = nullptr;
  check(db, sqlite3_prepare_v2(db,
                               "INSERT INTO History (time, day, [Customer Name], Address, Phone, Employee, Comments, "
                               "Time_Taken, Invoice) VALUES (?, ?, ?, ?, ?, 'Sam', 'replaced the filter', '', ?)",
                               -1, &st, nullptr));
  static const char* const days[] = {"Monday", "Tuesday", "Wensday", "Thursday", "Friday"};
  static const char* const names[] = {"Jackson", "Miller", "Tamberson", "Brown", "Wilson", "Garcia"};
  char buffer[4][64];
  for (long long i = 0; i < rows; ++i) {
    const int t =
        snprintf(buffer[0], 64, "%lld/%lld/2024 %lld:%02lld:00 AM", i % 12 + 1, i % 28 + 1, i % 12 + 1, i % 60);
    const int c = snprintf(buffer[1], 64, "%lld %s", i, names[i % 6]);
    const int a = snprintf(buffer[2], 64, "%lld Elm Street", i % 9000 + 1);
    const int p = snprintf(buffer[3], 64, "555-%04lld", i % 10000);
    const std::string invoice = std::to_string(i + 1);
    sqlite3_bind_text(st, 1, buffer[0], t, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, days[i % 5], -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, buffer[1], c, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, buffer[2], a, SQLITE_STATIC);
    sqlite3_bind_text(st, 5, buffer[3], p, SQLITE_STATIC);
    sqlite3_bind_text(st, 6, invoice.c_str(), int(invoice.size()), SQLITE_TRANSIENT);
    check(db, sqlite3_step(st), SQLITE_DONE);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  sqlite3_close(db);
  return folder;
}

// The program's folder and its settings store in a folder of their own.
inline void pointProgramAt(const QString& folder) {
  ProgramFolder::set(folder);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + QStringLiteral("/settings"));
}

// Every window closed and gone, as at the end of the program.
inline void closeEverything() {
  WindowRegistry::instance().closeAll();
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// A window painted once, as the screen would show it.
inline void paint(QWidget& w) {
  QCoreApplication::processEvents();
  (void)w.grab();
}

// A window's control by its name, as a user finds it.
template <class T>
T& control(QObject& window, const QString& name) {
  T* c = window.findChild<T*>(name);
  if (!c) throw std::runtime_error("no control " + name.toStdString());
  return *c;
}

// The program left to itself for a while, its events handled.
inline void waitAMoment(int ms) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
}

inline double residentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = statm.readAll().split(' ');
  return parts.value(1).toDouble() * 4096 / (1024.0 * 1024.0);
}

inline double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Runs window benchmarks headless unless told otherwise.
inline void useOffscreenUnlessSet() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main of a window benchmark: headless unless told otherwise, in the
// US English locale its figures are compared in.
inline int runWindowBenchmarks(int argc, char** argv) {
  useOffscreenUnlessSet();
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace selvane::bench
