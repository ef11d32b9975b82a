// A callinfo.mdb with a million appointments: every one in calls, in
// History and in Overdue, as the add cycle leaves them. Built once into
// /tmp in one transaction through prepared inserts, and reused by later
// runs while its row counts still match.
#pragma once
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/connection.h"
#include "platform/engine/general_date.h"
#include "platform/engine/schema.h"

namespace selvane::bench {

constexpr long kMillion = 1'000'000;

// The appointments start here and follow each other two minutes apart, so
// a clock set inside that span finds the earlier ones late.
inline QDateTime firstAppointment() { return QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0)); }
inline QDateTime appointmentTime(long i) { return firstAppointment().addSecs(qint64(i) * 120); }
// A clock before every appointment (no row late: the whole table must be
// read to know it) and one about a third of the way in.
inline QDateTime clockBeforeAll() { return firstAppointment().addDays(-30); }
inline QDateTime clockAmongThem() { return appointmentTime(kMillion / 3); }

// What the appointment's done box held: mostly "No" in the cases people
// type, every twentieth "Yes".
inline const char* doneText(long i) {
  if (i % 20 == 0) return "Yes";
  static const char* const no[] = {"No", "no", "NO"};
  return no[i % 3];
}

namespace detail {

inline void check(sqlite3* db, int rc, int expected = SQLITE_OK) {
  if (rc != expected) throw std::runtime_error(std::string("bench file: ") + sqlite3_errmsg(db));
}

inline long long countRows(sqlite3* db, const char* table) {
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("SELECT count(*) FROM ") + table;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
  long long n = -1;
  if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return n;
}

inline bool complete(const QString& path, long rows) {
  if (!QFile::exists(path)) return false;
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  ok = ok && countRows(db, "calls") == rows && countRows(db, "History") == rows && countRows(db, "Overdue") == rows;
  sqlite3_close(db);
  return ok;
}

struct Statement {
  Statement(sqlite3* db, const char* sql) : db(db) { check(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr)); }
  ~Statement() { sqlite3_finalize(st); }
  void text(int i, const QByteArray& value) {
    sqlite3_bind_text(st, i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
  }
  void run() {
    check(db, sqlite3_step(st), SQLITE_DONE);
    sqlite3_reset(st);
  }
  sqlite3* db;
  sqlite3_stmt* st = nullptr;
};

}  // namespace detail

// The file, made on first use. Times are written in the program's general
// date form of the en_US locale, the form with the most to read back
// (month/day/year and an AM/PM mark); the caller sets that locale first.
inline QString millionFile(long rows = kMillion) {
  const QString path = QDir::temp().filePath(QStringLiteral("selvane-bench-%1.mdb").arg(rows));
  if (detail::complete(path, rows)) return path;
  QFile::remove(path);
  selvane::engine::createCallinfoFile(path);
  sqlite3* db = nullptr;
  detail::check(db, sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
  detail::check(
      db, sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr));
  {
    detail::Statement calls(db,
                            "INSERT INTO calls (Day, Time, Employee, [Customer Name], Address, Phone, Comments, "
                            "Time_Taken, Invoice, Done, AppointmentKey) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?)");
    detail::Statement history(db,
                              "INSERT INTO History (time, day, [Customer Name], Address, Phone, Employee, Comments, "
                              "Time_Taken, Invoice) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?)");
    detail::Statement overdue(db,
                              "INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES (?, ?, '', ?)");
    static const char* const days[] = {"Monday", "Tuesday", "Wensday", "Thursday", "Friday"};
    static const char* const names[] = {"Jackson", "Miller", "Tamberson", "Brown", "Wilson", "Garcia"};
    const QLocale locale;
    for (long i = 0; i < rows; ++i) {
      const QByteArray time = selvane::GeneralDate::format(appointmentTime(i)).toUtf8();
      const QByteArray day = days[i % 5];
      const QByteArray customer = QByteArray::number(qlonglong(i)) + ' ' + names[i % 6];
      const QByteArray address = QByteArray::number(qlonglong(i % 9000 + 1)) + " Elm Street";
      const QByteArray phone = "555-" + QByteArray::number(qlonglong(i % 10000)).rightJustified(4, '0');
      const QByteArray comments = "replaced the filter; call back";
      const QByteArray invoice = QByteArray::number(qlonglong(i + 1));
      const QByteArray done = doneText(i);
      const QByteArray key = "key-" + QByteArray::number(qlonglong(i));

      calls.text(1, day), calls.text(2, time), calls.text(3, "Sam"), calls.text(4, customer);
      calls.text(5, address), calls.text(6, phone), calls.text(7, comments), calls.text(8, invoice);
      calls.text(9, done), calls.text(10, key);
      calls.run();

      history.text(1, time), history.text(2, day), history.text(3, customer), history.text(4, address);
      history.text(5, phone), history.text(6, "Sam"), history.text(7, comments), history.text(8, invoice);
      history.run();

      overdue.text(1, time), overdue.text(2, done), overdue.text(3, key);
      overdue.run();
    }
  }
  // The late-monitor link's index, which the program adds to a file that
  // lacks it.
  detail::check(db, sqlite3_exec(db,
                                 "CREATE INDEX IF NOT EXISTS Overdue_AppointmentKey ON Overdue (AppointmentKey); "
                                 "COMMIT",
                                 nullptr, nullptr, nullptr));
  sqlite3_close(db);
  return path;
}

// A program folder whose callinfo.mdb is the million-row file (a link to
// it), for benchmarks that start the windows on it.
inline QString millionFolder(long rows = kMillion) {
  const QString file = millionFile(rows);
  const QString folder = QDir::temp().filePath(QStringLiteral("selvane-million-%1").arg(rows));
  QDir().mkpath(folder);
  const QString link = QDir(folder).filePath(QStringLiteral("callinfo.mdb"));
  if (QFile::symLinkTarget(link) != file) {
    QFile::remove(link);
    if (!QFile::link(file, link)) throw std::runtime_error("bench folder: cannot link the file");
  }
  return folder;
}

// The million-row appointments file with a million directory entries as
// well (1M rows in each of calls, History, Overdue and CustBase), made once
// and reused while its counts still match. The program has opened it once,
// so that it holds what the program adds to a file on its first opening.
inline QString millionEveryTableFile() {
  const QString path = QDir::temp().filePath(QStringLiteral("selvane-bench-every-table-%1.mdb").arg(kMillion));
  auto complete = [&] {
    if (!detail::complete(path, kMillion)) return false;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const bool ok = detail::countRows(db, "CustBase") == kMillion;
    sqlite3_close(db);
    return ok;
  };
  if (complete()) return path;
  QFile::remove(path);
  if (!QFile::copy(millionFile(), path)) throw std::runtime_error("cannot copy the bench file");
  sqlite3* db = nullptr;
  detail::check(db, sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
  detail::check(db,
                sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr));
  {
    detail::Statement entry(
        db, "INSERT INTO CustBase (Name, Address, Phone, [Misc Information]) VALUES (?, ?, ?, 'gate code 4711')");
    static const char* const names[] = {"Jackson", "Miller", "Tamberson", "Brown", "Wilson", "Garcia"};
    for (long i = 0; i < kMillion; ++i) {
      entry.text(1, QByteArray::number(qlonglong(i)) + ' ' + names[i % 6]);
      entry.text(2, QByteArray::number(qlonglong(i % 9000 + 1)) + " Elm Street");
      entry.text(3, "555-" + QByteArray::number(qlonglong(i % 10000)).rightJustified(4, '0'));
      entry.run();
    }
  }
  detail::check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  sqlite3_close(db);
  selvane::engine::Connection::open(path);
  return path;
}

// The last appointment before a clock: the fixture's times follow the row
// ids, so the rows before it are rows 1..n.
inline long long appointmentsBefore(const QDateTime& clock) {
  const qint64 seconds = bench::firstAppointment().secsTo(clock);
  if (seconds <= 0) return 0;
  return std::min<long long>((seconds + 119) / 120, kMillion);
}

// SQLite listing the same late rows with its own built-in comparisons: the
// done value through its NOCASE collation, the time text read and compared
// as text. The fixture's texts ("1/10/2024 8:00:00 AM") do not sort as
// times, so a text comparison with the present cannot tell the late ones;
// since the fixture's times follow the row ids, the row id bound of the
// last appointment before the clock stands in for it ("+" keeps SQLite
// from seeking by it). Both sides thus read every row's two fields and
// list the same ids; the reference's cost is what a time SQLite could
// compare natively would cost.
struct LateRowsReference {
  LateRowsReference(const QString& path, const char* table, const char* timeField) {
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = QByteArray("SELECT rowid FROM ") + table + " WHERE Done = 'no' COLLATE NOCASE AND \"" +
                           timeField + "\" <> '' AND +rowid <= ?";
    sqlite3_prepare_v2(db, sql.constData(), -1, &scan, nullptr);
  }
  ~LateRowsReference() {
    sqlite3_finalize(scan);
    sqlite3_close(db);
  }
  size_t listLate(const QDateTime& clock) {
    sqlite3_bind_int64(scan, 1, appointmentsBefore(clock));
    std::vector<long long> ids;
    while (sqlite3_step(scan) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(scan, 0));
    sqlite3_reset(scan);
    return ids.size();
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* scan = nullptr;
};

}  // namespace selvane::bench
