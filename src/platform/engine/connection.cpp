#include "platform/engine/connection.h"

#include <sqlite3.h>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QtGlobal>
#include <chrono>

#include "platform/engine/busy.h"
#include "platform/engine/dialect.h"
#include "platform/engine/schema.h"
#include "platform/engine/sql_functions.h"
#include "platform/engine/table_extents.h"

namespace selvane::engine {

namespace {

// How long a statement waits for another program that holds the file, and
// tries again a write the disk or the folder refused, before the user is
// asked.
constexpr int kBusyTimeoutMs = 5000;
// The pause between two tries of a refused write.
constexpr int kRefusalPauseMs = 250;
// The hidden link column and the index the late-monitor table has on it.
constexpr char kLinkColumn[] = "AppointmentKey";
constexpr char kLinkIndex[] = "Overdue_AppointmentKey";
// Statements kept prepared; the program issues a few dozen distinct texts.
constexpr int kStatementCacheLimit = 256;

[[noreturn]] void fail(const QString& message) { throw EngineError(message.toStdString()); }

QString quoteName(const QString& name) {
  QString escaped = name;
  escaped.replace(u'"', QStringLiteral("\"\""));
  return u'"' + escaped + u'"';
}

// Leaves a cached statement ready for its next use whatever happens, so
// that no half-read statement keeps the file locked.
struct ResetGuard {
  sqlite3_stmt* st;
  ~ResetGuard() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

// What keeps a write out of the file that the user can put right: room on
// the disk, leave to write the file or its folder (where the journal goes),
// a disk that failed the write. Anything else is the engine's message.
std::optional<FileTrouble> refusedWrite(int extendedCode) {
  switch (extendedCode & 0xff) {
    case SQLITE_FULL: return FileTrouble::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return FileTrouble::ReadOnly;
    case SQLITE_IOERR: return FileTrouble::WriteFailed;
    default: return std::nullopt;
  }
}

QString textColumn(sqlite3_stmt* st, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, i)) : QString(QStringLiteral(""));
}

}  // namespace

struct Connection::Prepared {
  sqlite3_stmt* st = nullptr;
  Translation translation;
};

struct Connection::Cache {
  FunctionState functions;
  QHash<QString, Prepared> statements;    // by the program's statement text
  QHash<QString, Prepared> views;         // by record source text
  QHash<QString, QString> tables;         // lower-case name -> name in the file
  QHash<QString, sqlite3_stmt*> readers;  // table -> "select * ... where rowid = ?"
  QHash<QString, QStringList> columns;
  QHash<QString, QStringList> defaults;  // table -> a new row's values
  QHash<QString, size_t> viewSizes;      // last size of each view, to reserve
  // The wait for a file another program holds: when it began, and whether
  // the user interface was told.
  std::chrono::steady_clock::time_point busySince;
  bool waitShown = false;
  QHash<QString, sqlite3_stmt*> extents;  // table -> its count and first and last row id
  sqlite3_stmt* dataVersion = nullptr;
  // The file's whole-table extents, shared with the program's other
  // connections to it; and the file's version that a read held since
  // beginReading() sees, when known.
  std::shared_ptr<TableExtents> shared;
  std::optional<long long> heldVersion;
  bool reading = false;

  void finalizeAll() {
    for (auto& p : statements) sqlite3_finalize(p.st);
    for (auto& p : views) sqlite3_finalize(p.st);
    for (sqlite3_stmt* st : readers) sqlite3_finalize(st);
    for (sqlite3_stmt* st : extents) sqlite3_finalize(st);
    sqlite3_finalize(dataVersion);
    dataVersion = nullptr;
    statements.clear();
    views.clear();
    readers.clear();
    extents.clear();
  }
};

Connection::Connection(sqlite3* db, QString path, WhenBusy whenBusy)
    : db_(db),
      path_(std::move(path)),
      whenBusy_(whenBusy),
      cache_(std::make_unique<Cache>()),
      owner_(std::this_thread::get_id()) {}

Connection::~Connection() {
  if (cache_) cache_->finalizeAll();
  sqlite3_close_v2(db_);
}

std::unique_ptr<Connection> Connection::open(const QString& path, WhenBusy whenBusy) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) fail(QStringLiteral("Could not find file '%1'.").arg(path));
  if (!info.isFile()) fail(QStringLiteral("'%1' is not a database file.").arg(path));
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close(db);
    fail(QStringLiteral("Could not open file '%1': %2.").arg(path, why));
  }
  std::unique_ptr<Connection> c(new Connection(db, path, whenBusy));
  if (sqlite3_db_readonly(db, "main") == 1) fail(QStringLiteral("Could not open file '%1' for writing.").arg(path));
  sqlite3_busy_handler(db, &Connection::onBusy, c.get());
  sqlite3_extended_result_codes(db, 1);
  // Names are always double-quoted by the dialect; a misspelt one must be
  // an error, not silently read as a text literal.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  registerFunctions(db, &c->cache_->functions);
  // Reading the table list is the first touch of the file: it tells a
  // database from any other file.
  c->withRetry([&] {
    c->loadTables();
    c->addLinkColumns();
    c->addFoldedColumns();
  });
  char* err = nullptr;
  // The file is read by plain reads, never through a memory mapping: a
  // mapped page that another program truncates away is a signal that ends
  // the program, where a read reports the damage as the engine's message.
  if (sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA mmap_size = 0", nullptr, nullptr, &err) != SQLITE_OK) {
    const QString why = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    fail(QStringLiteral("Could not open file '%1': %2.").arg(path, why));
  }
  c->cache_->shared = TableExtents::of(path);
  return c;
}

int Connection::onBusy(void* self, int attempt) {
  auto* c = static_cast<Connection*>(self);
  if (c->whenBusy_ == WhenBusy::GiveUp) return 0;
  Cache& cache = *c->cache_;
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) {
    cache.busySince = now;
    c->startWait();
  }
  if (now - cache.busySince >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  sqlite3_sleep(20);
  return 1;
}

void Connection::startWait() {
  if (cache_->waitShown || !busyPolicy().waiting) return;
  cache_->waitShown = true;
  busyPolicy().waiting(true);
}

bool Connection::waitAfterRefusal(std::optional<std::chrono::steady_clock::time_point>& since) {
  const auto now = std::chrono::steady_clock::now();
  if (!since) {
    since = now;
    startWait();
  }
  if (now - *since >= std::chrono::milliseconds(kBusyTimeoutMs)) return false;
  sqlite3_sleep(kRefusalPauseMs);
  return true;
}

void Connection::endWait() {
  if (!cache_->waitShown) return;
  cache_->waitShown = false;
  if (busyPolicy().waiting) busyPolicy().waiting(false);
}

template <class F>
auto Connection::withRetry(F&& run) -> decltype(run()) {
  // The wait shown ends before the user is asked, and with the step.
  struct WaitEnds {
    Connection* c;
    ~WaitEnds() { c->endWait(); }
  } ends{this};
  std::optional<std::chrono::steady_clock::time_point> refusedSince;
  for (;;) {
    try {
      return run();
    } catch (const FileBusyError& e) {
      // Asked once, where the step began; a cancel travels out unasked.
      if (e.answered() || whenBusy_ == WhenBusy::GiveUp || !busyPolicy().retry) throw;
      // A refused write failed as a whole (each statement is its own
      // transaction), so running it again writes nothing twice. The
      // engine's own busy wait covers only a held file.
      if (e.trouble() != FileTrouble::Held && waitAfterRefusal(refusedSince)) continue;
      endWait();
      refusedSince.reset();
      if (!busyPolicy().retry(path_, e.trouble())) throw FileBusyError(e.what(), true, e.trouble());
    }
  }
}

void Connection::failWith(const QString& statement, bool writing) {
  const int code = sqlite3_extended_errcode(db_);
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
    throw FileBusyError(describe(statement).toStdString(), false);
  // A read that fails this way meets a damaged or vanished file, which no
  // try again mends: only a write is held for the user.
  if (writing)
    if (const std::optional<FileTrouble> trouble = refusedWrite(code))
      throw FileBusyError(describe(statement).toStdString(), false, *trouble);
  fail(describe(statement));
}

void Connection::loadTables() {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
  QHash<QString, QString> tables;
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const QString name = textColumn(st, 0);
      tables.insert(name.toLower(), name);
    }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    const int code = sqlite3_errcode(db_) & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
      fail(QStringLiteral("'%1' is not a database file.").arg(path_));
    const QString message =
        QStringLiteral("Could not read file '%1': %2.").arg(path_, QString::fromUtf8(sqlite3_errmsg(db_)));
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw FileBusyError(message.toStdString(), false);
    fail(message);
  }
  cache_->tables = std::move(tables);
}

// The hidden link between an appointment and its late-monitor row. A file
// made by another tool, or by an earlier version, may lack it: the column
// is added (and the late-monitor table indexed on it), nothing else of the
// file changes, and rows made before carry no link.
void Connection::addLinkColumns() {
  for (const char* table : {"calls", "overdue"}) {
    const auto it = cache_->tables.constFind(QString::fromLatin1(table));
    if (it == cache_->tables.constEnd()) continue;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteName(*it)).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      failWith(*it);
    }
    bool linked = false;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      if (QString::fromUtf8(sqlite3_column_name(st, i)).compare(QLatin1String(kLinkColumn), Qt::CaseInsensitive) == 0)
        linked = true;
    sqlite3_finalize(st);
    if (!linked)
      runSchemaStatement(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT COLLATE NOCASE")
                             .arg(quoteName(*it), QLatin1String(kLinkColumn)));
  }
  const auto overdue = cache_->tables.constFind(QStringLiteral("overdue"));
  if (overdue != cache_->tables.constEnd() && !hasIndex(QLatin1String(kLinkIndex)))
    runSchemaStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                           .arg(QLatin1String(kLinkIndex), quoteName(*overdue), QLatin1String(kLinkColumn)));
}

// The folded columns of the fields the program finds rows by without regard
// to case (schema.h): added with their index and trigger to a file that
// lacks them, and filled for the rows that have no folded text yet.
void Connection::addFoldedColumns() {
  for (const FoldedField& f : kFoldedFields) {
    const auto it = cache_->tables.constFind(QString::fromLatin1(f.table));
    if (it == cache_->tables.constEnd()) continue;
    const QString table = quoteName(*it), column = quoteName(QLatin1String(f.column));
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      failWith(*it);
    }
    bool present = false;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      if (QString::fromUtf8(sqlite3_column_name(st, i)).compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
        present = true;
    sqlite3_finalize(st);
    if (!present) runSchemaStatement(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, column));
    if (!hasIndex(QLatin1String(f.index)))
      runSchemaStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                             .arg(quoteName(QLatin1String(f.index)), table, column));
    if (!hasTrigger(QLatin1String(f.trigger)))
      runSchemaStatement(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 BEGIN "
                                        "UPDATE %3 SET %4 = NULL WHERE rowid = new.rowid; END")
                             .arg(quoteName(QLatin1String(f.trigger)), quoteName(QLatin1String(f.field)), table,
                                  column));
    if (!fillFoldedColumn(f)) failWith(QStringLiteral("fold the names of %1").arg(*it));
  }
}

// Gives the rows without a folded text theirs; false when the engine
// refused. Only such rows are read, through the column's index.
bool Connection::fillFoldedColumn(const FoldedField& f) {
  const auto it = cache_->tables.constFind(QString::fromLatin1(f.table));
  if (it == cache_->tables.constEnd()) return true;
  const QString table = quoteName(*it), column = quoteName(QLatin1String(f.column));
  sqlite3_stmt* st = nullptr;
  const QByteArray check = QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1").arg(table, column).toUtf8();
  if (sqlite3_prepare_v2(db_, check.constData(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) return false;
  // A write, made only when some row needs it, so that opening the file
  // changes nothing in it otherwise.
  const QByteArray fill = QStringLiteral("UPDATE %1 SET %2 = %3(%4) WHERE %2 IS NULL")
                              .arg(table, column, QLatin1String(kFoldFunction), quoteName(QLatin1String(f.field)))
                              .toUtf8();
  return sqlite3_exec(db_, fill.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// After a write of this program: the rows it added or renamed get their
// folded text. Not filling changes no result (such rows are compared the
// slow way), so a refusal here is left for the next write or open.
void Connection::fillFoldedColumns() {
  for (const FoldedField& f : kFoldedFields) fillFoldedColumn(f);
  endWait();
}

bool Connection::hasTrigger(const QString& name) {
  return hasSchemaObject("trigger", name, QStringLiteral("read the triggers"));
}

bool Connection::hasIndex(const QString& name) {
  return hasSchemaObject("index", name, QStringLiteral("read the indexes"));
}

bool Connection::hasSchemaObject(const char* type, const QString& name, const QString& doing) {
  sqlite3_stmt* st = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE", -1, &st,
                         nullptr) == SQLITE_OK) {
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st, 1, type, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    found = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      sqlite3_finalize(st);
      failWith(doing);
    }
  }
  sqlite3_finalize(st);
  return found;
}

void Connection::runSchemaStatement(const QString& sql) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_exec(db_, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) failWith(sql);
}

QStringList Connection::newRowValues(const QString& table) {
  checkThread();
  return withRetry([&] {
    const QString name = tableName(table);
    auto it = cache_->defaults.constFind(name);
    if (it != cache_->defaults.constEnd()) return *it;
    // The table's own default of each field, evaluated as the engine
    // would for a new row; a field without one starts empty.
    QStringList values;
    sqlite3_stmt* info = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(name)).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &info, nullptr) != SQLITE_OK) {
      sqlite3_finalize(info);
      failWith(name);
    }
    int rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
      QString value;
      if (sqlite3_column_type(info, 4) != SQLITE_NULL) {
        const QByteArray expr = "SELECT " + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(info, 4)));
        sqlite3_stmt* eval = nullptr;
        if (sqlite3_prepare_v2(db_, expr.constData(), -1, &eval, nullptr) == SQLITE_OK &&
            sqlite3_step(eval) == SQLITE_ROW)
          value = textColumn(eval, 0);
        sqlite3_finalize(eval);
      }
      values << value;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) failWith(name);
    cache_->defaults.insert(name, values);
    return values;
  });
}

QString Connection::tableName(const QString& table) {
  const QString key = table.toLower();
  auto it = cache_->tables.constFind(key);
  if (it == cache_->tables.constEnd()) {
    // Another program may have added it since the file was opened.
    loadTables();
    it = cache_->tables.constFind(key);
    if (it == cache_->tables.constEnd())
      fail(QStringLiteral("Could not find table '%1' in file '%2'.").arg(table, path_));
  }
  return *it;
}

QString Connection::describe(const QString& statement) const {
  const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
  const int code = sqlite3_errcode(db_) & 0xff;
  if (why.startsWith(QStringLiteral("no such table: ")))
    return QStringLiteral("Could not find table '%1' in file '%2'.").arg(why.mid(15), path_);
  if (why.startsWith(QStringLiteral("no such column: ")))
    return QStringLiteral("Could not find field '%1' in the statement '%2'.").arg(why.mid(16), statement);
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    return QStringLiteral("File '%1' is in use by another program; '%2' could not run.").arg(path_, statement);
  return QStringLiteral("The statement '%1' could not run: %2.").arg(statement, why);
}

sqlite3_stmt* Connection::prepare(const QString& sql, const QString& statement) {
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) != SQLITE_OK) {
    sqlite3_finalize(st);
    failWith(statement);
  }
  if (!st) fail(QStringLiteral("The statement '%1' is empty.").arg(statement));
  for (; tail && *tail; ++tail)
    if (!QChar::isSpace(uchar(*tail))) {
      sqlite3_finalize(st);
      fail(QStringLiteral("The statement '%1' holds more than one statement.").arg(statement));
    }
  return st;
}

void Connection::checkValueCount(sqlite3_stmt* st, const QString& statement, const Params& params, int extra) {
  const int expected = sqlite3_bind_parameter_count(st) - extra;
  if (expected != params.size())
    fail(QStringLiteral("The statement '%1' takes %2 values; %3 were given.")
             .arg(statement)
             .arg(expected)
             .arg(params.size()));
}

void Connection::bind(sqlite3_stmt* st, const QString& statement, const Params& params, int extra) {
  checkValueCount(st, statement, params, extra);
  for (int i = 0; i < int(params.size()); ++i) {
    const QByteArray value = params[i].toUtf8();
    sqlite3_bind_text64(st, i + 1, value.constData(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

void Connection::checkPatterns(const Translation& t, const Params& params) {
  // Checked before any row is read, so that an empty table reports a bad
  // keyword just like a full one.
  for (int n : t.likeParams)
    if (n >= 1 && n <= params.size()) LikePattern check(params[n - 1]);
  for (const QString& literal : t.likeLiterals) LikePattern check(literal);
}

void Connection::stepFailed(const QString& statement, bool writing) {
  if (cache_->functions.patternFailed) {
    cache_->functions.patternFailed = false;
    throw PatternError(cache_->functions.patternMessage.toStdString());
  }
  failWith(statement, writing);
}

Connection::Prepared& Connection::cached(const QString& text, bool recordSource) {
  QHash<QString, Prepared>& cache = recordSource ? cache_->views : cache_->statements;
  auto it = cache.find(text);
  if (it != cache.end()) return *it;
  if (cache.size() >= kStatementCacheLimit) {
    for (auto& p : cache) sqlite3_finalize(p.st);
    cache.clear();
  }
  Prepared p;
  p.translation = recordSource ? translateRecordSource(text) : translateStatement(text);
  if (recordSource) p.translation.table = tableName(p.translation.table);
  p.st = prepare(p.translation.sql, text);
  return *cache.insert(text, p);
}

int Connection::execute(const QString& statement, const Params& params) {
  checkThread();
  const int changed = withRetry([&] { return executeOnce(statement, params); });
  if (changed > 0) fillFoldedColumns();
  return changed;
}

int Connection::executeOnce(const QString& statement, const Params& params) {
  lastInserted_.reset();
  Prepared& p = cached(statement, false);
  checkPatterns(p.translation, params);
  bind(p.st, statement, params);
  ResetGuard guard{p.st};
  cache_->functions.startRun();
  int rc;
  while ((rc = sqlite3_step(p.st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) stepFailed(statement, !sqlite3_stmt_readonly(p.st));
  if (sqlite3_stmt_readonly(p.st)) return 0;
  const int changed = int(sqlite3_changes64(db_));
  if (changed == 1 && !p.translation.insertTable.isEmpty())
    lastInserted_ = Inserted{tableName(p.translation.insertTable), sqlite3_last_insert_rowid(db_)};
  return changed;
}

QString Connection::viewTable(const QString& recordSource) {
  checkThread();
  return withRetry([&] { return cached(recordSource, true).translation.table; });
}

void Connection::checkView(const QString& recordSource, const Params& params) {
  checkThread();
  withRetry([&] {
    Prepared& p = cached(recordSource, true);
    checkPatterns(p.translation, params);
    checkValueCount(p.st, recordSource, params);
  });
}

bool Connection::viewHasRows(const QString& recordSource, const Params& params) {
  checkThread();
  return withRetry([&] {
    Prepared& p = cached(recordSource, true);
    checkPatterns(p.translation, params);
    bind(p.st, recordSource, params);
    ResetGuard guard{p.st};
    cache_->functions.startRun();
    const int rc = sqlite3_step(p.st);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) stepFailed(recordSource);
    return false;
  });
}

ViewIds Connection::openView(const QString& recordSource, const Params& params) {
  checkThread();
  return withRetry([&] { return openViewOnce(recordSource, params); });
}

ViewIds Connection::openViewOnce(const QString& recordSource, const Params& params) {
  Prepared& p = cached(recordSource, true);
  checkPatterns(p.translation, params);
  ViewIds view;
  view.table = p.translation.table;
  view.wholeTable = p.translation.wholeTable;
  view.readsClock = p.translation.readsClock;
  bind(p.st, recordSource, params);
  ResetGuard guard{p.st};
  if (p.translation.wholeTable) {
    view.ids = wholeTableIds(view.table, p);
    return view;
  }
  cache_->functions.startRun();
  size_t& hint = cache_->viewSizes[recordSource];
  RowIdsBuilder ids(hint);
  int rc;
  while ((rc = sqlite3_step(p.st)) == SQLITE_ROW) ids.add(sqlite3_column_int64(p.st, 0));
  if (rc != SQLITE_DONE) stepFailed(recordSource);
  view.ids = ids.finish();
  hint = size_t(view.ids.size());
  return view;
}

// A table's rows in row id order. When its ids run without a gap from the
// first to the last, the count and the two ends tell them all and nothing
// needs listing; otherwise they are listed, reserved for the known count.
RowIds Connection::wholeTableIds(const QString& table, const Prepared& listing) {
  // Three statements, not one: alone, each is answered without reading the
  // rows (the count from the tree's pages, the ends from its two edges).
  sqlite3_stmt*& st = cache_->extents[table];
  if (!st)
    st = prepare(
        QStringLiteral("SELECT (SELECT count(*) FROM %1), (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)")
            .arg(quoteName(table)),
        table);
  // Counted once for every connection of the program while the file stays
  // as it was: within a held read, at the version that read sees.
  TableExtents* shared = cache_->shared.get();
  const std::optional<long long> version =
      !shared ? std::nullopt : (cache_->reading ? cache_->heldVersion : shared->version());
  std::optional<TableExtent> extent;
  if (version) extent = shared->find(table, *version);
  if (!extent) {
    ResetGuard guard{st};
    if (sqlite3_step(st) != SQLITE_ROW) failWith(QStringLiteral("count the rows of %1").arg(table));
    extent = TableExtent{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2)};
    // Kept only when nobody wrote while it was counted.
    if (version && (cache_->reading || shared->version() == version)) shared->keep(table, *version, *extent);
  }
  const long long count = extent->count, first = extent->first, last = extent->last;
  if (count == 0) return RowIds();
  if (last - first + 1 == count) return RowIds::range(first, count);
  ResetGuard guard{listing.st};
  RowIdsBuilder ids{static_cast<size_t>(count)};
  int rc;
  while ((rc = sqlite3_step(listing.st)) == SQLITE_ROW) ids.add(sqlite3_column_int64(listing.st, 0));
  if (rc != SQLITE_DONE) stepFailed(table);
  return ids.finish();
}

void Connection::beginReading(const QDateTime& now, const QLocale& locale) {
  checkThread();
  TableExtents* shared = cache_->shared.get();
  const std::optional<long long> before = shared ? shared->version() : std::nullopt;
  withRetry([&] {
    runSchemaStatement(QStringLiteral("BEGIN"));
    // A deferred transaction takes its read lock at its first read.
    try {
      runSchemaStatement(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  });
  cache_->functions.heldNow = now;
  cache_->functions.heldLocale = locale;
  // The read sees the file at the version before it began, unless someone
  // wrote in between.
  cache_->reading = true;
  cache_->heldVersion.reset();
  if (before && shared->version() == before) cache_->heldVersion = before;
}

void Connection::endReading() {
  checkThread();
  cache_->functions.heldNow.reset();
  cache_->functions.heldLocale.reset();
  cache_->reading = false;
  cache_->heldVersion.reset();
  // Ending a read changes nothing in the file and cannot be refused.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Connection::reading() const { return sqlite3_get_autocommit(db_) == 0; }

void Connection::handOver() {
  checkThread();
  owner_.store(std::thread::id(), std::memory_order_relaxed);
}

void Connection::takeOver() {
  if (owner_.load(std::memory_order_relaxed) != std::thread::id()) usedFromAnotherThread();
  owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void Connection::usedFromAnotherThread() const {
  qFatal("The connection to '%s' was used from a thread that does not own it.", qUtf8Printable(path_));
}

// A statement checks now and then whether it is to stop: sqlite3_interrupt
// alone misses a statement that starts just after it.
int Connection::onProgress(void* self) {
  return static_cast<Connection*>(self)->cancelled_.load(std::memory_order_relaxed) ? 1 : 0;
}

void Connection::makeCancellable() {
  checkThread();
  sqlite3_progress_handler(db_, 1000, &Connection::onProgress, this);
}

void Connection::cancel() {
  cancelled_.store(true, std::memory_order_relaxed);
  sqlite3_interrupt(db_);
}

void Connection::clearCancel() {
  checkThread();
  cancelled_.store(false, std::memory_order_relaxed);
}

ChangeStamp Connection::changeStamp() {
  checkThread();
  sqlite3_stmt*& st = cache_->dataVersion;
  if (!st) st = prepare(QStringLiteral("PRAGMA data_version"), QStringLiteral("PRAGMA data_version"));
  ResetGuard guard{st};
  ChangeStamp stamp;
  if (sqlite3_step(st) == SQLITE_ROW) stamp.dataVersion = sqlite3_column_int64(st, 0);
  stamp.ownChanges = sqlite3_total_changes64(db_);
  return stamp;
}

sqlite3_stmt* Connection::reader(const QString& table) {
  const QString name = tableName(table);
  auto it = cache_->readers.constFind(name);
  if (it != cache_->readers.constEnd()) return *it;
  sqlite3_stmt* st = prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteName(name)), name);
  cache_->readers.insert(name, st);
  return st;
}

QStringList Connection::columns(const QString& table) {
  checkThread();
  return withRetry([&] { return columnsOnce(table); });
}

QStringList Connection::columnsOnce(const QString& table) {
  const QString name = tableName(table);
  auto it = cache_->columns.constFind(name);
  if (it != cache_->columns.constEnd()) return *it;
  sqlite3_stmt* st = reader(name);
  QStringList out;
  for (int i = 0; i < sqlite3_column_count(st); ++i) out << QString::fromUtf8(sqlite3_column_name(st, i));
  cache_->columns.insert(name, out);
  return out;
}

std::optional<QStringList> Connection::readRow(const QString& table, long long rowid) {
  checkThread();
  return withRetry([&] { return readRowOnce(table, rowid); });
}

std::optional<QStringList> Connection::readRowOnce(const QString& table, long long rowid) {
  sqlite3_stmt* st = reader(table);
  ResetGuard guard{st};
  sqlite3_bind_int64(st, 1, rowid);
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) failWith(QStringLiteral("read a row of %1").arg(table));
  QStringList row;
  const int n = sqlite3_column_count(st);
  row.reserve(n);
  for (int i = 0; i < n; ++i) row << textColumn(st, i);
  return row;
}

namespace {
void checkFields(const QStringList& fields, const QStringList& values) {
  if (fields.size() != values.size())
    fail(QStringLiteral("%1 fields were given with %2 values.").arg(fields.size()).arg(values.size()));
}
}  // namespace

long long Connection::insertRow(const QString& table, const QStringList& fields, const QStringList& values) {
  checkThread();
  checkFields(fields, values);
  const QString name = tableName(table);
  QString sql;
  if (fields.isEmpty()) {
    sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(name));
  } else {
    QStringList names, marks;
    for (const QString& f : fields) {
      names << quoteName(f);
      marks << QStringLiteral("?");
    }
    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoteName(name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  }
  runRowStatement(sql, values, std::nullopt);
  return sqlite3_last_insert_rowid(db_);
}

void Connection::updateRow(const QString& table, long long rowid, const QStringList& fields,
                           const QStringList& values) {
  checkThread();
  checkFields(fields, values);
  if (fields.isEmpty()) return;
  QStringList sets;
  for (const QString& f : fields) sets << quoteName(f) + QStringLiteral(" = ?");
  runRowStatement(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                      .arg(quoteName(tableName(table)), sets.join(QStringLiteral(", "))),
                  values, rowid);
}

void Connection::deleteRow(const QString& table, long long rowid) {
  checkThread();
  runRowStatement(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(tableName(table))), {}, rowid);
}

// Row statements are plain SQLite, built here with quoted names; they are
// cached beside the dialect's statements under a key no dialect text has.
void Connection::runRowStatement(const QString& sql, const Params& params, std::optional<long long> rowid) {
  withRetry([&] { runRowStatementOnce(sql, params, rowid); });
  if (sqlite3_changes64(db_) > 0) fillFoldedColumns();
}

void Connection::runRowStatementOnce(const QString& sql, const Params& params, std::optional<long long> rowid) {
  const QString key = QStringLiteral("\x01") + sql;
  auto it = cache_->statements.find(key);
  if (it == cache_->statements.end()) {
    Prepared p;
    p.translation.sql = sql;
    p.st = prepare(sql, sql);
    it = cache_->statements.insert(key, p);
  }
  sqlite3_stmt* st = it->st;
  bind(st, sql, params, rowid ? 1 : 0);
  ResetGuard guard{st};
  if (rowid) sqlite3_bind_int64(st, int(params.size()) + 1, *rowid);
  if (sqlite3_step(st) != SQLITE_DONE) failWith(sql, true);
}

}  // namespace selvane::engine
