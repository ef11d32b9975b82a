#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/errors.h"
#include "platform/engine/row_ids.h"

// Not included: a header that brings <cstdio> along defines EOF, the name
// of a data source's property.
class QDateTime;
class QLocale;
struct sqlite3;
struct sqlite3_stmt;

namespace selvane::engine {

struct FoldedField;
struct Translation;

// Values bound to the '?' placeholders of a statement, in order. Every text
// that a user typed or picked travels this way, never inside the statement.
using Params = QStringList;

// The rows a record source yields: the table they come from and their row
// ids in the engine's order. Only ids are held, never whole rows, and a run
// of consecutive ids only as its ends, so that a view of a million rows
// costs a few megabytes at most.
struct ViewIds {
  QString table;  // canonical table name, as in the file
  RowIds ids;     // rowids
  // Yields every row of its table; its ids follow that table's own inserts.
  bool wholeTable = false;
  // Its result changes with the clock alone, not only with the file.
  bool readsClock = false;
};

// Tells whether the file may have changed: any commit by another
// connection, or any row this connection changed, makes a new stamp.
struct ChangeStamp {
  long long dataVersion = -1;
  long long ownChanges = -1;
  bool operator==(const ChangeStamp&) const = default;
};

// One connection to callinfo.mdb. It speaks the program's statement dialect
// (DELETE *, Now (), bracketed names, `like` with * ? # [..]), compares text
// without regard to case for every letter, and writes each statement to the
// file at once, outside any transaction.
//
// A connection is used by one thread at a time, its owner: the thread that
// opened it, until it hands it over (handOver) and another takes it over
// (takeOver). Every use from any other thread ends the program with a
// message, in every build: such a use would race the owner. Only cancel()
// may come from any thread.
class Connection {
 public:
  // What a step does while another program holds the file.
  enum class WhenBusy {
    // Waits for it, then asks the busy policy whether to try again.
    AskPolicy,
    // Gives up at once with FileBusyError, asking no one: for a connection
    // used away from the user interface, whose caller tries again where
    // it may ask.
    GiveUp,
  };

  // Opens an existing file read-write; never creates one. A file without
  // the hidden appointment link gets it (an added column and an index), and
  // one without the directory's folded names gets them (a column, an index
  // and a trigger; schema.h).
  // Throws EngineError naming the file when it is missing or unusable.
  static std::unique_ptr<Connection> open(const QString& path, WhenBusy whenBusy = WhenBusy::AskPolicy);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const QString& path() const { return path_; }

  // Runs one insert, update or delete of the dialect with its parameters;
  // returns the number of rows it changed.
  int execute(const QString& statement, const Params& params = {});

  // Runs a record source (a table name or "select * from <table> ..." of the
  // dialect) and lists the row ids it yields. Throws EngineError for a
  // missing table, PatternError for an invalid `like` keyword.
  ViewIds openView(const QString& recordSource, const Params& params = {});
  // The table a record source reads, as named in the file.
  QString viewTable(const QString& recordSource);
  // Everything openView checks before it reads a row: the statement, its
  // table, its values and its keywords; throws as openView does.
  void checkView(const QString& recordSource, const Params& params = {});
  // Whether a record source yields any row at all: it stops at the first,
  // so that a check for late rows need not read the whole table when one
  // is found early. Throws as openView does.
  bool viewHasRows(const QString& recordSource, const Params& params = {});

  // From beginReading() to endReading() every read sees the file as it
  // stood when it began, the clock at `now` and dates in `locale`: the read
  // lock is taken at once, so that no other connection's write can land in
  // between.
  void beginReading(const QDateTime& now, const QLocale& locale);
  void endReading();
  // Whether a read begun is still open (a failed end leaves it so).
  bool reading() const;

  // The owner gives the connection up: no thread may use it until one
  // takes it over. The hand-over itself must order the two threads (the
  // start of a thread, a join).
  void handOver();
  void takeOver();
  // From any thread: the statement running now fails (EngineError) and so
  // does every later one, until the owner calls clearCancel(). Works only
  // on a connection made cancellable by its owner.
  void cancel();
  void clearCancel();
  void makeCancellable();

  // The stamp of the file as this connection sees it now.
  ChangeStamp changeStamp();
  // The row id the last execute() added, when it added exactly one row to
  // a table with "INSERT INTO"; with the table's name in the file.
  struct Inserted {
    QString table;
    long long rowid;
  };
  std::optional<Inserted> lastInserted() const { return lastInserted_; }

  // Field names of a table in the file's order and spelling.
  QStringList columns(const QString& table);

  // The values a new row of the table starts with, in columns() order: the
  // table's defaults, "" for a field without one.
  QStringList newRowValues(const QString& table);

  // All fields of one row, in columns() order, NULL read as "".
  // std::nullopt when the row is gone.
  std::optional<QStringList> readRow(const QString& table, long long rowid);

  // Row-level writes by the engine's own row identity (SQLite's rowid), so
  // that of two identical rows only the one meant is touched. Updating or
  // deleting a row that is gone changes nothing.
  long long insertRow(const QString& table, const QStringList& fields, const QStringList& values);
  void updateRow(const QString& table, long long rowid, const QStringList& fields, const QStringList& values);
  void deleteRow(const QString& table, long long rowid);

  sqlite3* handle() const { return db_; }

 private:
  // Ends the program unless called on the owner thread.
  void checkThread() const {
    if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id()) [[unlikely]]
      usedFromAnotherThread();
  }
  [[noreturn]] void usedFromAnotherThread() const;
  static int onProgress(void* self);
  Connection(sqlite3* db, QString path, WhenBusy whenBusy);
  struct Cache;
  static int onBusy(void* self, int attempt);
  void startWait();
  void endWait();
  // After a write the disk or the folder refused: within the busy wait,
  // pauses (the wait shown) and gives true to run it again; false once
  // the wait is over. since: when the first refusal of the step came.
  bool waitAfterRefusal(std::optional<std::chrono::steady_clock::time_point>& since);
  // Runs one operation; when the file stays locked past the wait, asks the
  // busy policy whether to run it again.
  template <class F>
  auto withRetry(F&& run) -> decltype(run());
  // Throws the engine's message for the last failure: FileBusyError when
  // another program holds the file, or when the statement writes and the
  // disk or the folder refused the write.
  [[noreturn]] void failWith(const QString& statement, bool writing = false);
  void addLinkColumns();
  void addFoldedColumns();
  bool fillFoldedColumn(const FoldedField& field);
  void fillFoldedColumns();
  bool hasIndex(const QString& name);
  bool hasTrigger(const QString& name);
  // Whether the file holds an index or trigger of this name; `doing` names the read in a failure.
  bool hasSchemaObject(const char* type, const QString& name, const QString& doing);
  void runSchemaStatement(const QString& sql);
  int executeOnce(const QString& statement, const Params& params);
  ViewIds openViewOnce(const QString& recordSource, const Params& params);
  QStringList columnsOnce(const QString& table);
  std::optional<QStringList> readRowOnce(const QString& table, long long rowid);
  void runRowStatementOnce(const QString& sql, const Params& params, std::optional<long long> rowid);
  struct Prepared;
  void loadTables();
  QString tableName(const QString& table);
  QString describe(const QString& statement) const;
  sqlite3_stmt* prepare(const QString& sql, const QString& statement);
  // Throws unless the statement takes as many values as given (besides
  // `extra` bound by the engine itself).
  void checkValueCount(sqlite3_stmt* st, const QString& statement, const Params& params, int extra = 0);
  void bind(sqlite3_stmt* st, const QString& statement, const Params& params, int extra = 0);
  void checkPatterns(const Translation& t, const Params& params);
  [[noreturn]] void stepFailed(const QString& statement, bool writing = false);
  Prepared& cached(const QString& text, bool recordSource);
  sqlite3_stmt* reader(const QString& table);
  void runRowStatement(const QString& sql, const Params& params, std::optional<long long> rowid);

  RowIds wholeTableIds(const QString& table, const Prepared& listing);

  sqlite3* db_ = nullptr;
  QString path_;
  WhenBusy whenBusy_;
  std::optional<Inserted> lastInserted_;
  std::unique_ptr<Cache> cache_;
  std::atomic<std::thread::id> owner_;
  std::atomic<bool> cancelled_ = false;
};

}  // namespace selvane::engine
