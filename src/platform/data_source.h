#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/connection.h"

namespace selvane {

class BoundControl;
class DataSource;
enum class ViewState;

// The current view of a data source: the rows its record source yields,
// held as row ids, with one position. Positions run from -1 (BOF) through
// 0..count-1 to count (EOF); after Delete there is no current row until the
// next move.
class Recordset {
 public:
  bool BOF() const;
  bool atEOF() const;  // the view's EOF ("EOF" itself is a C macro)
  int RecordCount() const;
  // Index of the current row in the view, or -1 when there is none.
  int currentIndex() const;
  bool hasCurrentRow() const;

  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  // Makes the row at this index current (a grid pick); -1 and count() park
  // the position at BOF and EOF.
  void moveTo(int index);

  // Starts a new row, held apart from the view until Update; it and its
  // bound fields start with the table's values for a new row (defaults).
  void AddNew();
  // Starts changing the current row; the row in edit stays the one changed
  // even when the view moves or is run again before Update.
  void Edit();
  bool editPending() const;  // AddNew or Edit started and not yet updated
  bool addPending() const;
  // Writes the new or changed row at once: the texts of the bound controls
  // for their fields (for a row in edit, only of those whose text changed
  // since the row was shown), overridden by values set with setField. A new row is
  // appended to the view and becomes current; a row in edit that has
  // vanished meanwhile is left alone. With nothing pending, does nothing.
  void Update();
  // Removes the current row from the table at once, by its row id; no row
  // is current until the next move, which goes on from where it stood.
  void Delete();

  // Value of a field of the row in edit, the new row, or the current row
  // ("" with no current row). Field names compare without regard to case.
  QString field(const QString& name) const;
  // Sets a field of the new row or the row in edit.
  void setField(const QString& name, const QString& value);

  // The row at an index of the view, all columns in columns() order;
  // read on demand, nullopt when it is gone. For grids.
  std::optional<QStringList> rowAt(int index) const;
  QStringList columns() const;
  // The rows of the view as far as it has been listed: 0 while a view
  // opened for later is not listed yet. For grids, which learn of the
  // listing by viewReset and must not bring it about while they paint.
  int listedCount() const;

  // In-place changes of a grid: reach only this table, in the file at once.
  void updateRowAt(int index, const QString& field, const QString& value);
  int appendRow(const QString& field, const QString& value);  // returns new index
  void deleteRowAt(int index);

 private:
  friend class DataSource;
  explicit Recordset(DataSource* owner) : owner_(owner) {}
  DataSource* owner_;
};

// A data source: one connection to the file, one record source, one current
// view. Controls bind to it; other windows use it by name.
class DataSource : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE setDatabaseName)
  Q_PROPERTY(QString RecordSource READ RecordSource WRITE setRecordSourceText)
  Q_PROPERTY(int RecordCount READ recordCountProperty)
  Q_PROPERTY(bool BOF READ bofProperty)
  Q_PROPERTY(bool EOF READ eofProperty)

 public:
  // name: the objectName (Data1, dbLate, ...); recordSource: the design one.
  DataSource(const QString& name, const QString& recordSource, QObject* parent);
  ~DataSource() override;

  QString DatabaseName() const;
  void setDatabaseName(const QString& path);
  QString RecordSource() const;
  // Takes effect at the next Refresh; params bind the statement's '?'.
  void setRecordSource(const QString& source, const engine::Params& params = {});
  // The parameters of the record source in force, so that a step can put
  // back the record source it replaced.
  engine::Params RecordSourceParams() const;

  // Opens the file if needed and runs the record source again; the first
  // row becomes current. Throws engine::EngineError (PatternError for a bad
  // keyword, leaving the view and its record source as they were).
  void Refresh();
  // Opens the file and the view unless already open.
  void open();
  // Opens the file and checks the record source as open() does, but lists
  // the view only when it is first read or shown (end of a hidden window's
  // load step): a window nobody looks at costs no listing.
  void openForLater();
  // Lists a view opened for later now (a window is about to be shown).
  void completeView();
  // Refresh, but the rows are listed only when the view is first read:
  // for a hidden view that is seldom read and costly to list (the late
  // monitor's reads a date from every row). Checks the record source at
  // once and throws as Refresh does.
  void refreshForLater();
  // Whether the view holds any row; a view not listed yet is asked only
  // for its first row.
  bool viewHoldsRows();
  // The same question, asked so that the event loop goes on meanwhile: a
  // view not listed yet is asked by a job of the file (file_jobs.h), of the
  // file and the clock as they stand now. `answered` runs on this thread
  // with the answer, for `asker` (dropped when it goes first), after the
  // answers to its earlier questions. Where the question cannot be put off
  // the event loop (a listed view; another program holds the file) it is
  // asked here at once, and may wait and ask the user, as viewHoldsRows
  // does; the answer still comes through the event loop.
  void askViewHoldsRows(QObject* asker, std::function<void(bool)> answered);
  bool isOpen() const;

  Recordset& recordset();
  const Recordset& recordset() const;
  // Executes one statement on this data source's own connection; its own
  // view changes only at the next Refresh.
  int Execute(const QString& statement, const engine::Params& params = {});

  void bind(BoundControl* control);
  void unbind(BoundControl* control);

 signals:
  // The view was run again: everything fed by it must be shown anew.
  void viewReset();
  // The current position moved (index is -1 with no current row).
  void currentChanged(int index);
  // A row at this index was changed, appended or removed by the recordset.
  void rowChanged(int index);
  void rowAppended(int index);
  void rowRemoved(int index);

 private:
  friend class Recordset;
  struct State;
  void setRecordSourceText(const QString& source);
  engine::Connection& connection();
  void useConnection(std::unique_ptr<engine::Connection> db);
  // The connection, for a write: the file's jobs the write would make
  // stale are cancelled, and its questions waited for.
  engine::Connection& writable();
  // Every change of the view's state, with what leaving the old one and
  // entering the new one take (listed: the rows, for Listed).
  void enter(ViewState next, std::optional<engine::ViewIds> listed = std::nullopt);
  void listAsideLater();
  void asideCancelled();
  std::optional<engine::ViewIds> takeAside();
  void checkRecordSource(engine::Connection& db);
  void listLater(engine::Connection& db);
  // The view as it stands, listed first if it was opened for later.
  State& view();
  void viewInstalled();
  // After a row write through the recordset: a whole-table view is still
  // the whole result of its record source; any other may not be.
  void ownWriteDone(bool viewStillWhole);
  // Bound controls show the current row, unless a row is pending: then
  // they keep what the user typed.
  void showCurrentRow();
  void moved();
  int recordCountProperty() const;
  bool bofProperty() const;
  bool eofProperty() const;
  std::unique_ptr<State> d_;
  Recordset recordset_;
};

}  // namespace selvane
