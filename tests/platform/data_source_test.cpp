// The data source's view: opening, moves, BOF/EOF, deletes, the grid's
// in-place changes, several data sources on one file, and failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QWidget>

#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "platform/engine/errors.h"
#include "support/temp_db.h"

using namespace selvane;

namespace {

// A window with one data source over History and a box bound to the
// customer name, the way the windows use them.
class HistoryView : public ::testing::Test {
 protected:
  // The Invoice is the row count before each insert plus one. On an empty table, seed({"Ann",
  // "Bob"}) gives invoices 1 and 2.
  void seed(const QStringList& names) {
    for (const QString& n : names)
      db.exec(QStringLiteral("INSERT INTO History ([Customer Name], Invoice) VALUES ('%1', '%2')")
                  .arg(n)
                  .arg(db.count("History") + 1));
  }
  // The box binds with the field name in lower case and before open(), so the opened view's first
  // row already shows in it. Both objects are owned by window.
  void openOn(const QString& recordSource = QStringLiteral("History")) {
    source = new DataSource(QStringLiteral("Data1"), recordSource, &window);
    name = new BoundLineEdit(QStringLiteral("txtName"), &window);
    name->bindTo(source, QStringLiteral("customer name"));
    source->setDatabaseName(db.path());
    source->open();
  }
  // Tests below expect an empty string when there is no current row.
  QString current() const { return source->recordset().field(QStringLiteral("Customer Name")); }
  Recordset& rs() { return source->recordset(); }

  test::TempDatabase db;
  QWidget window;
  DataSource* source = nullptr;
  BoundLineEdit* name = nullptr;
};

// With three rows, moveTo(-1) parks before the first row and moveTo(3) one past the last.
enum class Op { First, Last, Next, Previous, To0, To2, ToBOF, ToEOF };

void apply(Recordset& rs, Op op) {
  switch (op) {
    case Op::First: rs.MoveFirst(); break;
    case Op::Last: rs.MoveLast(); break;
    case Op::Next: rs.MoveNext(); break;
    case Op::Previous: rs.MovePrevious(); break;
    case Op::To0: rs.moveTo(0); break;
    case Op::To2: rs.moveTo(2); break;
    case Op::ToBOF: rs.moveTo(-1); break;
    case Op::ToEOF: rs.moveTo(3); break;
  }
}

struct MoveCase {
  const char* what;
  std::vector<Op> ops;
  // The two flags are the BOF and EOF states expected after ops.
  int index;  // -1: no current row
  bool bof;
  bool eof;
};

}  // namespace

TEST_F(HistoryView, OpensOnTheFirstRowAndShowsItInBoundBoxes) {
  seed({"Ann", "Bob", "Cy"});
  openOn();
  EXPECT_TRUE(source->isOpen());
  EXPECT_EQ(rs().RecordCount(), 3);
  EXPECT_EQ(rs().currentIndex(), 0);
  EXPECT_FALSE(rs().BOF());
  EXPECT_FALSE(rs().atEOF());
  EXPECT_EQ(current(), "Ann");
  EXPECT_EQ(name->text(), "Ann");
  EXPECT_FALSE(name->boundTextChanged()) << "showing a row is no change of the user's";
  // The third column is Customer Name; GridChangesReachOnlyTheirRowAndSignal reads Phone as
  // value(4) the same way.
  EXPECT_EQ(rs().columns().value(2), "Customer Name");
}

TEST_F(HistoryView, MovesFollowTheRulesOfBeginningAndEnd) {
  seed({"Ann", "Bob", "Cy"});
  openOn();
  const QStringList names{"Ann", "Bob", "Cy"};
  using O = Op;
  // Example: Last goes to index 2, and Next from there gives index -1 with EOF true and BOF false.
  // A second Next leaves it there.
  const std::vector<MoveCase> cases = {
      {"as opened", {}, 0, false, false},
      {"next twice", {O::Next, O::Next}, 2, false, false},
      {"next from the last row lands on EOF", {O::Last, O::Next}, -1, false, true},
      {"next at EOF stays there", {O::Last, O::Next, O::Next}, -1, false, true},
      {"previous from EOF goes to the last row", {O::Last, O::Next, O::Previous}, 2, false, false},
      {"previous from the first row lands on BOF", {O::Previous}, -1, true, false},
      {"previous at BOF stays there", {O::Previous, O::Previous}, -1, true, false},
      {"next from BOF goes to the first row", {O::Previous, O::Next}, 0, false, false},
      {"first from EOF", {O::ToEOF, O::First}, 0, false, false},
      {"last from BOF", {O::ToBOF, O::Last}, 2, false, false},
      {"a pick", {O::To2}, 2, false, false},
      {"a pick then previous", {O::To2, O::Previous}, 1, false, false},
      {"parked at BOF", {O::Last, O::ToBOF}, -1, true, false},
      {"parked at EOF", {O::ToEOF}, -1, false, true},
      {"back to the first pick", {O::Last, O::To0}, 0, false, false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the first row, so cases do not depend on one another.
    rs().MoveFirst();
    for (Op op : c.ops) apply(rs(), op);
    EXPECT_EQ(rs().currentIndex(), c.index);
    EXPECT_EQ(rs().hasCurrentRow(), c.index >= 0);
    EXPECT_EQ(rs().BOF(), c.bof);
    EXPECT_EQ(rs().atEOF(), c.eof);
    // The data source exposes BOF and EOF as Qt properties that must agree with the recordset.
    EXPECT_EQ(source->property("BOF").toBool(), c.bof);
    EXPECT_EQ(source->property("EOF").toBool(), c.eof);
    const QString expected = c.index >= 0 ? names[c.index] : QString();
    EXPECT_EQ(current(), expected);
    EXPECT_EQ(name->text(), expected) << "the bound box follows every move";
  }
}

TEST_F(HistoryView, EmptyViewIsAtBothEndsWhateverMoves) {
  openOn();
  // Text set before any move must be cleared by the move, since an empty view has no row to show.
  name->setText("left over");
  for (Op op : {Op::First, Op::Last, Op::Next, Op::Previous, Op::To0, Op::ToEOF}) {
    apply(rs(), op);
    EXPECT_TRUE(rs().BOF());
    EXPECT_TRUE(rs().atEOF());
    EXPECT_EQ(rs().currentIndex(), -1);
  }
  EXPECT_EQ(rs().RecordCount(), 0);
  EXPECT_EQ(source->property("RecordCount").toInt(), 0);
  EXPECT_EQ(current(), "");
  EXPECT_EQ(name->text(), "");
  EXPECT_FALSE(rs().rowAt(0).has_value());
}

TEST_F(HistoryView, DeleteLeavesNoCurrentRowAndMovesGoOnFromTheGap) {
  struct Case {
    const char* what;
    int deleted;
    Op then;
    QString expected;  // "" with no current row
    bool bof;
    bool eof;
  };
  // Example: deleting Bob at index 1 leaves a gap there. Next then goes to Cy and Previous to Ann.
  // Deleting Di at index 3 and going Next reaches EOF.
  const std::vector<Case> cases = {
      {"next after a middle row", 1, Op::Next, "Cy", false, false},
      {"previous after a middle row", 1, Op::Previous, "Ann", false, false},
      {"previous after the first row", 0, Op::Previous, "", true, false},
      {"next after the first row", 0, Op::Next, "Bob", false, false},
      {"next after the last row", 3, Op::Next, "", false, true},
      {"previous after the last row", 3, Op::Previous, "Cy", false, false},
      {"first after a middle row", 2, Op::First, "Ann", false, false},
      {"last after the last row", 3, Op::Last, "Cy", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is emptied each case, so seed restarts the invoices at 1. The data source is
    // opened once and reloaded by Refresh.
    db.exec("DELETE FROM History");
    seed({"Ann", "Bob", "Cy", "Di"});
    if (!source) openOn();
    source->Refresh();
    rs().moveTo(c.deleted);
    rs().Delete();
    // Right after a delete there is no current row, yet the view is at neither end.
    EXPECT_FALSE(rs().hasCurrentRow());
    EXPECT_FALSE(rs().BOF());
    EXPECT_FALSE(rs().atEOF());
    EXPECT_EQ(current(), "");
    EXPECT_EQ(rs().RecordCount(), 3);
    EXPECT_EQ(db.count("History"), 3) << "the row leaves the table at once";
    apply(rs(), c.then);
    EXPECT_EQ(current(), c.expected);
    EXPECT_EQ(name->text(), c.expected);
    EXPECT_EQ(rs().BOF(), c.bof);
    EXPECT_EQ(rs().atEOF(), c.eof);
  }
}

TEST_F(HistoryView, DeleteTakesOnlyTheCurrentOfTwoIdenticalRows) {
  db.exec(
      "INSERT INTO History ([Customer Name], Invoice) VALUES ('Twin', '7'), ('Twin', '7'), "
      "('Other', '8')");
  // The rowids tell the twins apart, since their values match.
  const QStringList before = db.column("SELECT rowid FROM History ORDER BY rowid");
  openOn();
  rs().moveTo(1);
  rs().Delete();
  EXPECT_EQ(db.column("SELECT [Customer Name] FROM History ORDER BY rowid"), (QStringList{"Twin", "Other"}));
  // The second twin's rowid goes and the first's stays, so the delete went by identity at index 1.
  EXPECT_EQ(db.column("SELECT rowid FROM History ORDER BY rowid"), (QStringList{before[0], before[2]}));
  rs().Delete();  // no current row: nothing more goes
  EXPECT_EQ(db.count("History"), 2);
}

TEST_F(HistoryView, DeletingTheOnlyRowLeavesAnEmptyView) {
  seed({"Solo"});
  openOn();
  rs().Delete();
  rs().MovePrevious();
  EXPECT_TRUE(rs().BOF());
  EXPECT_TRUE(rs().atEOF());
  EXPECT_EQ(rs().RecordCount(), 0);
  EXPECT_EQ(db.count("History"), 0);
}

TEST_F(HistoryView, RefreshRunsTheRecordSourceAgainAndSignalsIt) {
  seed({"Ann", "Bob"});
  openOn();
  rs().MoveLast();
  // Cy is inserted behind the open view's back.
  seed({"Cy"});
  EXPECT_EQ(rs().RecordCount(), 2) << "the view changes only at the next Refresh";
  QStringList order;
  QObject::connect(source, &DataSource::viewReset, [&] { order << "reset"; });
  QObject::connect(source, &DataSource::currentChanged, [&](int i) { order << QString::number(i); });
  source->Refresh();
  // viewReset comes before currentChanged. The current index returns to 0 even though the view was
  // on the last row.
  EXPECT_EQ(order, (QStringList{"reset", "0"}));
  EXPECT_EQ(rs().RecordCount(), 3);
  EXPECT_EQ(name->text(), "Ann");

  // With a * wildcard, "b*" is expected to pick Bob alone out of Ann, Bob and Cy.
  source->setRecordSource(QStringLiteral("Select * From history Where [customer name] like ?"), {QStringLiteral("b*")});
  EXPECT_EQ(rs().RecordCount(), 3) << "a record source takes effect at the next Refresh";
  source->Refresh();
  EXPECT_EQ(rs().RecordCount(), 1);
  EXPECT_EQ(name->text(), "Bob");
  // The property holds the record source text with its placeholder, not the parameter.
  EXPECT_EQ(source->property("RecordSource").toString(), "Select * From history Where [customer name] like ?");
}

TEST_F(HistoryView, BadKeywordLeavesTheViewAsItWas) {
  seed({"Ann", "Bob", "Cy"});
  openOn();
  rs().moveTo(1);
  QSignalSpy resets(source, &DataSource::viewReset);
  // An unclosed bracket makes Refresh throw before any reset signal, so the view, its current row
  // and the box stay on Bob.
  source->setRecordSource(QStringLiteral("Select * From history Where [customer name] like ?"),
                          {QStringLiteral("[ab")});
  EXPECT_THROW(source->Refresh(), engine::PatternError);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(rs().RecordCount(), 3);
  EXPECT_EQ(rs().currentIndex(), 1);
  EXPECT_EQ(current(), "Bob");
  EXPECT_EQ(name->text(), "Bob");
  // The closed class [ab]* matches Ann and Bob, giving 2.
  source->setRecordSource(QStringLiteral("Select * From history Where [customer name] like ?"),
                          {QStringLiteral("[ab]*")});
  source->Refresh();
  EXPECT_EQ(rs().RecordCount(), 2);
}

TEST_F(HistoryView, FailuresOfTheFileAndTheTableReachTheCaller) {
  openOn();
  DataSource missing(QStringLiteral("Data1"), QStringLiteral("History"), nullptr);
  // With no database name, open() returns without throwing and leaves the source closed.
  missing.open();  // no database name yet: nothing to open
  EXPECT_FALSE(missing.isOpen());
  missing.setDatabaseName(QDir(db.folder()).filePath("nowhere/callinfo.mdb"));
  // A path in a folder that does not exist makes open() throw, and so does Refresh.
  EXPECT_THROW(missing.open(), engine::EngineError);
  EXPECT_FALSE(missing.isOpen());
  EXPECT_THROW(missing.Refresh(), engine::EngineError);
  EXPECT_FALSE(QDir(db.folder()).exists("nowhere")) << "a data source never creates the file";

  // An unknown table fails only at Refresh, when the record source runs.
  source->setRecordSource(QStringLiteral("NoSuchTable"));
  EXPECT_THROW(source->Refresh(), engine::EngineError);
}

TEST_F(HistoryView, SamePathChangesNothingAnotherPathReopensAtTheNextOpen) {
  seed({"Ann"});
  openOn();
  test::TempDatabase other;  // points the program folder elsewhere; only its file matters here
  other.exec("INSERT INTO History ([Customer Name]) VALUES ('Elsewhere'), ('Too')");

  // Bob goes into the same file, so a requery would show 2 rows.
  seed({"Bob"});
  source->setDatabaseName(db.path());
  source->open();
  EXPECT_EQ(rs().RecordCount(), 1) << "the same path again neither reopens nor requeries";

  // The new path shows in DatabaseName at once, but the view keeps the old file's row until
  // open().
  source->setDatabaseName(other.path());
  EXPECT_EQ(source->DatabaseName(), other.path());
  EXPECT_EQ(rs().RecordCount(), 1) << "a new path waits for the next open";
  source->open();
  EXPECT_EQ(rs().RecordCount(), 2);
  EXPECT_EQ(name->text(), "Elsewhere");
}

TEST_F(HistoryView, TwoDataSourcesOnOneFileSeeEachOthersWritesAtRefresh) {
  seed({"Ann"});
  openOn();
  DataSource second(QStringLiteral("Data1"), QStringLiteral("History"), nullptr);
  second.setDatabaseName(db.path());
  second.open();

  // Execute returns the count of rows it changed. The name with a quote goes in as a parameter.
  EXPECT_EQ(
      source->Execute(QStringLiteral("INSERT INTO history ([customer name]) VALUES (?)"), {QStringLiteral("O'Brien")}),
      1);
  EXPECT_EQ(rs().RecordCount(), 1) << "Execute leaves its own view until Refresh";
  EXPECT_EQ(second.recordset().RecordCount(), 1);
  second.Refresh();
  EXPECT_EQ(second.recordset().RecordCount(), 2);
  second.recordset().MoveLast();
  // The field name is read in mixed case and still finds Customer Name.
  EXPECT_EQ(second.recordset().field("customer NAME"), "O'Brien");

  // A row added through the second source reaches the first only at its Refresh.
  second.recordset().AddNew();
  second.recordset().setField("Customer Name", "Zed");
  second.recordset().Update();
  source->Refresh();
  EXPECT_EQ(rs().RecordCount(), 3);
  rs().MoveLast();
  EXPECT_EQ(current(), "Zed");
}

TEST_F(HistoryView, GridChangesReachOnlyTheirRowAndSignal) {
  // The calls row shares the name Twin, so it would also change if the grid's writes went by name
  // rather than by row.
  db.exec("INSERT INTO History ([Customer Name], Phone) VALUES ('Twin', '1'), ('Twin', '1')");
  db.exec("INSERT INTO calls ([Customer Name]) VALUES ('Twin')");
  openOn();
  QSignalSpy changed(source, &DataSource::rowChanged);
  QSignalSpy appended(source, &DataSource::rowAppended);
  QSignalSpy removed(source, &DataSource::rowRemoved);

  // Only the second Twin's phone changes, and rowAt(1) returns the value read back from the table.
  rs().updateRowAt(1, QStringLiteral("phone"), QStringLiteral("2"));
  EXPECT_EQ(db.column("SELECT Phone FROM History ORDER BY rowid"), (QStringList{"1", "2"}));
  EXPECT_EQ(rs().rowAt(1)->value(4), "2") << "a changed row is read anew";
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toInt(), 1);

  // Row 0 is current, so the bound box shows the new name at once.
  rs().updateRowAt(0, QStringLiteral("Customer Name"), QStringLiteral("Solo"));
  EXPECT_EQ(name->text(), "Solo") << "a change of the current row shows in its bound box";

  // appendRow returns the new row's view index, 2, and rowAppended carries the same index.
  const int at = rs().appendRow(QStringLiteral("customer name"), QStringLiteral("New"));
  EXPECT_EQ(at, 2);
  EXPECT_EQ(rs().RecordCount(), 3);
  EXPECT_EQ(rs().rowAt(2)->value(2), "New");
  ASSERT_EQ(appended.count(), 1);
  EXPECT_EQ(appended[0][0].toInt(), 2);

  // Removing a row after the current one leaves index 0 current, and the calls row keeps its name.
  rs().deleteRowAt(1);
  EXPECT_EQ(db.column("SELECT [Customer Name] FROM History ORDER BY rowid"), (QStringList{"Solo", "New"}));
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][0].toInt(), 1);
  EXPECT_EQ(rs().currentIndex(), 0) << "the current row stays current when another goes";
  EXPECT_EQ(db.column("SELECT [Customer Name] FROM calls"), (QStringList{"Twin"}));
}

// Example: with Bob current at 1, deleting him makes Cy, the next row at index 1, current.
// Deleting Cy, then the last row, makes Ann current. Deleting Ann empties the view.
TEST_F(HistoryView, GridDeleteOfTheCurrentRowMakesItsSuccessorCurrent) {
  seed({"Ann", "Bob", "Cy"});
  openOn();
  rs().moveTo(1);
  rs().deleteRowAt(1);
  EXPECT_EQ(current(), "Cy");
  EXPECT_EQ(name->text(), "Cy");
  rs().deleteRowAt(1);
  EXPECT_EQ(current(), "Ann") << "with the last row gone the new last row is current";
  rs().deleteRowAt(0);
  EXPECT_TRUE(rs().BOF());
  EXPECT_TRUE(rs().atEOF());
  EXPECT_EQ(name->text(), "");
}

TEST_F(HistoryView, AppendingAtEndOfFileStaysAtEndOfFile) {
  seed({"Ann"});
  openOn();
  // One row, so one MoveNext parks at EOF.
  rs().MoveNext();
  ASSERT_TRUE(rs().atEOF());
  // The append does not move the view off EOF; the new row is reached by MovePrevious.
  rs().appendRow(QStringLiteral("Customer Name"), QStringLiteral("Bob"));
  EXPECT_TRUE(rs().atEOF());
  rs().MovePrevious();
  EXPECT_EQ(current(), "Bob");
}

TEST_F(HistoryView, IsAQtObjectByItsName) {
  openOn();
  // The object name given to the constructor is the name findChild looks for.
  EXPECT_EQ(window.findChild<DataSource*>("Data1"), source);
  EXPECT_EQ(source->property("DatabaseName").toString(), db.path());
  EXPECT_TRUE(source->setProperty("RecordSource", QStringLiteral("calls")));
  EXPECT_EQ(source->RecordSource(), "calls");
}

TEST_F(HistoryView, ABoundBoxThatIsGoneIsNoLongerShown) {
  seed({"Ann", "Bob"});
  openOn();
  // A second box is bound so the data source still has a live box after name is gone.
  auto* phone = new BoundLineEdit(QStringLiteral("txtPhone"), &window);
  phone->bindTo(source, QStringLiteral("Phone"));
  delete name;
  // The pointers are cleared so nothing later in the test reaches the deleted objects; phone stays
  // a child of window and is deleted with it.
  name = nullptr;
  rs().MoveNext();  // must not reach the deleted box
  delete source;
  source = nullptr;
  phone->setText("still here");  // nor the data source the box outlived
  EXPECT_EQ(phone->text(), "still here");
}
