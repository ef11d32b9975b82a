// When a data source lists its view and when it need not: whole tables in
// row id order however their ids run, a refresh that sees every change of
// the file whoever made it, rows its own statements insert, views that read
// the clock, and views of hidden windows listed at their first reading.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/bound_text.h"
#include "platform/data_source.h"
#include "platform/engine/connection.h"
#include "platform/file_jobs.h"
#include "platform/form.h"
#include "platform/program_folder.h"
#include "platform/window_registry.h"
#include "support/seams.h"
#include "support/temp_db.h"
#include "support/ui.h"

using namespace selvane;

namespace {

std::vector<long long> ids(const engine::RowIds& rows) {
  // Copies the engine's row ids into a plain vector so that gtest can compare and print them.
  std::vector<long long> out;
  for (long long id : rows) out.push_back(id);
  return out;
}

std::vector<long long> idsBySqlite(const test::TempDatabase& db, const QString& sql) {
  // Builds the reference list through the test database's own connection, reading each rowid text
  // as a long long.
  std::vector<long long> out;
  for (const QString& id : db.column(sql)) out.push_back(id.toLongLong());
  return out;
}

TEST(WholeTableView, ListsEveryRowInRowIdOrderHoweverTheIdsRun) {
  const struct {
    const char* what;
    const char* seed;
  } shapes[] = {
      {"empty", ""},
      {"one run", "INSERT INTO History (Invoice) VALUES ('1'),('2'),('3');"},
      {"the first row gone",
       "INSERT INTO History (Invoice) VALUES ('1'),('2'),('3'); DELETE FROM History WHERE rowid = 1;"},
      {"a middle row gone",
       "INSERT INTO History (Invoice) VALUES ('1'),('2'),('3'); DELETE FROM History WHERE rowid = 2;"},
      {"ids given out of order", "INSERT INTO History (rowid, Invoice) VALUES (10,'a'),(3,'b'),(7,'c');"},
      {"a run from a high id", "INSERT INTO History (rowid, Invoice) VALUES (1000,'a'),(1001,'b'),(1002,'c');"},
  };
  for (const auto& shape : shapes) {
    // Each shape gets its own fresh file, so no ids are left over from the shape before it.
    test::TempDatabase db;
    // The empty shape has no seed, so nothing is executed for it.
    if (*shape.seed) db.exec(QString::fromUtf8(shape.seed));
    const auto expected = idsBySqlite(db, "SELECT rowid FROM History ORDER BY rowid");
    auto c = engine::Connection::open(db.path());
    // A bare table name and a select-all with a trailing semicolon must both list the same ids;
    // for the out-of-order shape, inserts 10, 3, 7 come back as 3, 7, 10.
    EXPECT_EQ(ids(c->openView("History").ids), expected) << shape.what;
    EXPECT_EQ(ids(c->openView("select * from History;").ids), expected) << shape.what;
    EXPECT_TRUE(c->openView("History").wholeTable) << shape.what;
    // A filtered select is never marked as a whole table, even when it happens to match every row.
    EXPECT_FALSE(c->openView("select * from History where Invoice = 'a'").wholeTable) << shape.what;
  }
}

// Whether any part of the file is mapped into this process's memory.
bool mappedIntoMemory(const QString& path) {
  // Reads the Linux per-process map list; if that cannot be opened the helper returns false, so
  // the memory check asserts nothing on such a system.
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  // The canonical path is used because the map list shows resolved paths, and each mapped line
  // ends with the file's path.
  const QByteArray name = QFileInfo(path).canonicalFilePath().toUtf8();
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.endsWith(name)) return true;
  return false;
}

// One connection counts its table again and again while another program
// grows the file, cuts a gap into the ids and shrinks the file: every count
// and listing is the file's as it then stands, the connection still reads
// and writes rows afterwards, and no count leaves the file's pages in the
// program's memory.
TEST(WholeTableView, IsCountedAnewWhileAnotherProgramGrowsAndShrinksTheFile) {
  test::TempDatabase db;
  auto c = engine::Connection::open(db.path());
  // The steps, in order: count the empty table; add 20000 rows of 200 characters each; cut a gap,
  // keeping rowids 1 to 4999 and 15001 to 20000; VACUUM to shrink the file; keep only rowids up to
  // 4000; then add 30000 rows of 300 characters.
  const char* steps[] = {
      "",
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
      "INSERT INTO History (Comments, Invoice) SELECT printf('%.200c', 'x'), i FROM n",
      "DELETE FROM History WHERE rowid BETWEEN 5000 AND 15000",
      "VACUUM",
      "DELETE FROM History WHERE rowid > 4000",
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
      "INSERT INTO History (Comments, Invoice) SELECT printf('%.300c', 'y'), i FROM n",
  };
  for (const char* step : steps) {
    // The change goes through the test database's own connection, so the engine connection opened
    // once above has to notice a file changed by someone else.
    if (*step) db.exec(QString::fromUtf8(step));
    const auto expected = idsBySqlite(db, "SELECT rowid FROM History ORDER BY rowid");
    const engine::ViewIds view = c->openView("History");
    EXPECT_EQ(ids(view.ids), expected) << step;
    EXPECT_FALSE(mappedIntoMemory(db.path())) << step;
    // Reading the newest row checks that the connection still sees the end of the file after it
    // grew or shrank.
    if (!expected.empty()) EXPECT_TRUE(c->readRow("History", expected.back()).has_value()) << step;
    // Inserts through the engine connection and checks the result through the other connection,
    // then deletes the row so the next step's listing is unaffected.
    const long long added = c->insertRow("History", {"Invoice"}, {"mine"});
    EXPECT_EQ(db.column(QStringLiteral("SELECT Invoice FROM History WHERE rowid = %1").arg(added)), QStringList{"mine"})
        << step;
    c->deleteRow("History", added);
  }
}

class Listing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every Listing test starts from Ann, Bob and Cy with invoices 1, 2 and 3, in rowid order.
    db.exec("INSERT INTO History ([Customer Name], Invoice) VALUES ('Ann','1'),('Bob','2'),('Cy','3')");
  }
  void openOn(const QString& recordSource) {
    source = new DataSource(QStringLiteral("Data1"), recordSource, &window);
    box = new BoundLineEdit(QStringLiteral("txtName"), &window);
    // The box is bound before the source opens, so opening fills it with the first row.
    box->bindTo(source, QStringLiteral("Customer Name"));
    source->setDatabaseName(db.path());
    source->open();
  }
  QStringList names() {
    QStringList out;
    Recordset& rs = source->recordset();
    // Walks from the first row to EOF, then moves back to the first row so that bound boxes show
    // it again afterwards.
    for (rs.MoveFirst(); !rs.atEOF(); rs.MoveNext()) out << rs.field(QStringLiteral("Customer Name"));
    rs.MoveFirst();
    return out;
  }

  test::TempDatabase db;
  QWidget window;
  DataSource* source = nullptr;
  BoundLineEdit* box = nullptr;
};

TEST_F(Listing, RefreshSeesEveryChangeAnotherConnectionMade) {
  const struct {
    const char* what;
    const char* source;
    const char* change;
    QStringList after;
  } cases[] = {
      {"a row added", "History", "INSERT INTO History ([Customer Name]) VALUES ('Di')", {"Ann", "Bob", "Cy", "Di"}},
      {"a middle row deleted", "History", "DELETE FROM History WHERE Invoice = '2'", {"Ann", "Cy"}},
      {"the last row deleted, one added",
       "History",
       "DELETE FROM History WHERE Invoice = '3'; INSERT INTO History ([Customer Name]) VALUES ('Di')",
       {"Ann", "Bob", "Di"}},
      {"a row changed out of a search",
       "select * from History where [Customer Name] like 'b*'",
       "UPDATE History SET [Customer Name] = 'Rob' WHERE Invoice = '2'",
       {}},
      {"a row changed into a search",
       "select * from History where [Customer Name] like 'b*'",
       "UPDATE History SET [Customer Name] = 'Bea' WHERE Invoice = '1'",
       {"Bea", "Bob"}},
  };
  for (const auto& k : cases) {
    // Each case gets its own file and its own unparented source on the stack, so the fixture's
    // seeded database and window are not involved.
    test::TempDatabase fresh;
    fresh.exec("INSERT INTO History ([Customer Name], Invoice) VALUES ('Ann','1'),('Bob','2'),('Cy','3')");
    DataSource s(QStringLiteral("Data1"), QString::fromUtf8(k.source), nullptr);
    s.setDatabaseName(fresh.path());
    s.open();
    // A first Refresh with nothing changed makes the second one detect the later change itself,
    // rather than rely on being the first Refresh after open.
    s.Refresh();  // nothing changed yet
    // The change runs through the other connection: in the search cases, renaming Bob to Rob
    // empties the b* result, and renaming Ann to Bea gives Bea then Bob in rowid order.
    fresh.exec(QString::fromUtf8(k.change));
    s.Refresh();
    QStringList seen;
    Recordset& rs = s.recordset();
    for (rs.MoveFirst(); !rs.atEOF(); rs.MoveNext()) seen << rs.field(QStringLiteral("Customer Name"));
    EXPECT_EQ(seen, k.after) << k.what;
  }
}

TEST_F(Listing, RowsItsOwnStatementsInsertShowAtTheNextRefreshOnly) {
  openOn(QStringLiteral("History"));
  // Table and column names are written in lower case and values are bound to the ? markers; the
  // view keeps its three rows until the next Refresh.
  source->Execute(QStringLiteral("INSERT INTO history ([customer name], invoice) VALUES (?, ?)"), {"Di", "4"});
  EXPECT_EQ(source->recordset().RecordCount(), 3) << "its own view changes only at the next Refresh";
  source->Execute(QStringLiteral("INSERT INTO history ([customer name], invoice) VALUES (?, ?)"), {"Ed", "5"});
  // The spy starts after both inserts, so the single Refresh produces exactly one reset, lists
  // five rows and puts the box back on Ann.
  QSignalSpy resets(source, &DataSource::viewReset);
  source->Refresh();
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cy", "Di", "Ed"}));
  EXPECT_EQ(box->text(), "Ann");
}

TEST_F(Listing, ItsOwnChangesOtherThanInsertsAreListedAgain) {
  const struct {
    const char* what;
    const char* source;
    const char* statement;
    QStringList after;
  } cases[] = {
      {"a delete", "History", "DELETE FROM history WHERE invoice = '2'", {"Ann", "Cy"}},
      {"an update out of a search",
       "select * from History where [Customer Name] like 'b*'",
       "UPDATE history SET [customer name] = 'Rob' WHERE invoice = '2'",
       {}},
      {"an insert into another table", "History", "INSERT INTO custbase (name) VALUES ('Zed')", {"Ann", "Bob", "Cy"}},
      {"an insert into a search",
       "select * from History where [Customer Name] like 'b*'",
       "INSERT INTO history ([customer name]) VALUES ('Bea')",
       {"Bob", "Bea"}},
      {"an insert that matches nothing",
       "select * from History where [Customer Name] like 'b*'",
       "INSERT INTO history ([customer name]) VALUES ('Zed')",
       {"Bob"}},
  };
  for (const auto& k : cases) {
    test::TempDatabase fresh;
    fresh.exec("INSERT INTO History ([Customer Name], Invoice) VALUES ('Ann','1'),('Bob','2'),('Cy','3')");
    DataSource s(QStringLiteral("Data1"), QString::fromUtf8(k.source), nullptr);
    s.setDatabaseName(fresh.path());
    s.open();
    // A statement run through the source and then a Refresh: a delete or update is listed again,
    // an insert into another table changes nothing, and an insert into a search appears only if it
    // matches, after Bob because its rowid is higher.
    s.Execute(QString::fromUtf8(k.statement));
    s.Refresh();
    QStringList seen;
    Recordset& rs = s.recordset();
    for (rs.MoveFirst(); !rs.atEOF(); rs.MoveNext()) seen << rs.field(QStringLiteral("Customer Name"));
    EXPECT_EQ(seen, k.after) << k.what;
  }
}

TEST_F(Listing, RowsWrittenThroughTheRecordsetStayInTheViewAtRefresh) {
  openOn(QStringLiteral("History"));
  Recordset& rs = source->recordset();
  // Traced: Di is added as a fourth row, Bob at index 1 is deleted, and Ann at index 0 is renamed
  // Anne; the Refresh must keep all three edits, and the file then holds three rows.
  rs.AddNew();
  rs.setField(QStringLiteral("Customer Name"), QStringLiteral("Di"));
  rs.Update();
  rs.moveTo(1);
  rs.Delete();
  rs.updateRowAt(0, QStringLiteral("Customer Name"), QStringLiteral("Anne"));
  source->Refresh();
  EXPECT_EQ(names(), (QStringList{"Anne", "Cy", "Di"}));
  EXPECT_EQ(db.count("History"), 3);
}

TEST_F(Listing, AViewThatReadsTheClockIsRunAgainThoughTheFileIsUnchanged) {
  // A single row falls due at 10:00 and is not done; the clock starts an hour earlier, so the view
  // is empty at open.
  db.exec("INSERT INTO Overdue (\"when\", Done) VALUES ('12/17/2026 10:00:00 AM', 'no')");
  test::FixedTimeAndBeeps clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
  DataSource late(QStringLiteral("dbLate"),
                  QStringLiteral("Select * From overdue Where when < Now () and done = 'no';"), nullptr);
  late.setDatabaseName(db.path());
  late.open();
  EXPECT_EQ(late.recordset().RecordCount(), 0);
  // Moving the clock past the due time leaves the file untouched, yet the Refresh must run the
  // view again and find the row.
  Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(11, 0)));
  late.Refresh();
  EXPECT_EQ(late.recordset().RecordCount(), 1);
}

TEST_F(Listing, AViewOpenedForLaterIsListedAtItsFirstReadingWithWhatTheFileThenHolds) {
  source = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), &window);
  box = new BoundLineEdit(QStringLiteral("txtName"), &window);
  box->bindTo(source, QStringLiteral("Customer Name"));
  source->setDatabaseName(db.path());
  QSignalSpy resets(source, &DataSource::viewReset);
  // A view opened for later counts as open but has listed nothing and has sent no reset yet.
  source->openForLater();
  EXPECT_TRUE(source->isOpen());
  EXPECT_EQ(source->recordset().listedCount(), 0);
  EXPECT_EQ(resets.count(), 0);
  db.exec("INSERT INTO History ([Customer Name]) VALUES ('Di')");
  // The first reading lists the file as it stands by then, so Di, inserted after opening, is
  // already included; it sends one reset and fills the box with Ann.
  EXPECT_EQ(source->recordset().RecordCount(), 4);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(box->text(), "Ann");
  EXPECT_EQ(source->recordset().listedCount(), 4);
}

// A view opened for later is listed meanwhile off the caller's thread, once
// the step that opened it is over; what its first reading finds is still
// the whole result of its record source then, however the ids run and
// whoever changed the file since the listing was made.
TEST_F(Listing, AViewListedMeanwhileIsTheWholeResultWhenRead) {
  // The file's job counters let the test wait for the background listing to start and finish.
  const std::shared_ptr<FileJobs> jobs = FileJobs::of(db.path());
  // The seed removes rowid 2 (Bob), leaving Ann, Cy, Dan, Eve and Fran; the *n* search then
  // matches Ann, Dan and Fran.
  db.exec("INSERT INTO History ([Customer Name]) VALUES ('Dan'),('Eve'),('Fran'); DELETE FROM History WHERE rowid = 2");
  struct Step {
    const char* what;
    std::function<void(DataSource&)> between;
    QStringList expected;
  };
  // The steps share one file, so each expected list includes the changes of the steps before it:
  // Nan stays, and Dan stays deleted, for the *a* search in the last step.
  const std::vector<Step> steps = {
      {"nothing", [](DataSource&) {}, {"Ann", "Dan", "Fran"}},
      {"another program adds",
       [&](DataSource&) { db.exec("INSERT INTO History ([Customer Name]) VALUES ('Nan')"); },
       {"Ann", "Dan", "Fran", "Nan"}},
      {"its own statement deletes",
       [](DataSource& s) { s.Execute(QStringLiteral("DELETE FROM History WHERE [Customer Name] = 'Dan'")); },
       {"Ann", "Fran", "Nan"}},
      {"another record source",
       [](DataSource& s) {
         s.setRecordSource(QStringLiteral("select * from History where [Customer Name] like ?"), {"*a*"});
         s.Refresh();
       },
       {"Ann", "Fran", "Nan"}},
  };
  for (const Step& step : steps) {
    source = new DataSource(QStringLiteral("Data1"),
                            QStringLiteral("select * from History where [Customer Name] like ?"), &window);
    // Sets the same SQL again, this time with the *n* value for its ? marker.
    source->setRecordSource(source->RecordSource(), {"*n*"});
    source->setDatabaseName(db.path());
    // Taking a baseline lets the wait check for exactly one new listing, and open() == 0 means no
    // job is still running.
    const int listings = jobs->started(FileJobs::Kind::Listing);
    source->openForLater();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return jobs->started(FileJobs::Kind::Listing) == listings + 1 && jobs->open() == 0;
    })) << "the listing is made and delivered";
    // The listing has been delivered, but nothing is listed until the source is first read.
    EXPECT_EQ(source->recordset().listedCount(), 0) << "and waits for the first reading";
    step.between(*source);
    EXPECT_EQ(names(), step.expected) << step.what;
    // Deleting the source also removes it from the window, so each step starts from a fresh,
    // unlisted source.
    delete source;
    source = nullptr;
  }
}

TEST_F(Listing, AViewTheSameStepReplacesIsNeverListedAside) {
  const std::shared_ptr<FileJobs> jobs = FileJobs::of(db.path());
  DataSource replaced(QStringLiteral("Data1"), QStringLiteral("History"), nullptr);
  replaced.setDatabaseName(db.path());
  replaced.openForLater();
  // Replacing the record source and refreshing in the same step as openForLater means only the
  // second source's listing should start in the background.
  replaced.setRecordSource(QStringLiteral("select * from History"));
  replaced.Refresh();
  DataSource kept(QStringLiteral("dbLate"), QStringLiteral("Overdue"), nullptr);
  kept.setDatabaseName(db.path());
  kept.openForLater();
  ASSERT_TRUE(QTest::qWaitFor([&] { return jobs->started(FileJobs::Kind::Listing) == 1 && jobs->open() == 0; }));
  // Settling lets any queued work run before the count is checked again, so a late second listing
  // would be caught.
  test::settle();
  EXPECT_EQ(jobs->started(FileJobs::Kind::Listing), 1) << "only the view left as it was opened";
  EXPECT_EQ(replaced.recordset().RecordCount(), 3);
}

TEST_F(Listing, AnAddThroughAViewOpenedForLaterAddsTheRowOnce) {
  source = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), &window);
  source->setDatabaseName(db.path());
  source->openForLater();
  Recordset& rs = source->recordset();
  rs.AddNew();
  rs.setField(QStringLiteral("Customer Name"), QStringLiteral("Di"));
  // The add happens before any reading, so the row must not also come in a second time through the
  // first listing: four rows, with the new one current at index 3.
  rs.Update();
  EXPECT_EQ(rs.RecordCount(), 4);
  EXPECT_EQ(rs.currentIndex(), 3);
  EXPECT_EQ(rs.field(QStringLiteral("Customer Name")), "Di");
}

TEST_F(Listing, ARefreshOfAViewNobodyReadLeavesTheListingToTheFirstReading) {
  source = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), &window);
  source->setDatabaseName(db.path());
  source->openForLater();
  source->setRecordSource(QStringLiteral("select * from History where [Customer Name] like ?"), {"*b*"});
  QSignalSpy resets(source, &DataSource::viewReset);
  // A Refresh of a view that nobody has read keeps the listing deferred, so Abby, inserted
  // afterwards, is still found at the first reading.
  source->Refresh();
  EXPECT_EQ(source->recordset().listedCount(), 0);
  db.exec("INSERT INTO History ([Customer Name]) VALUES ('Abby')");
  // *b* matches Bob (rowid 2) and Abby (rowid 4), so there are two rows, with Bob current as the
  // first by rowid.
  EXPECT_EQ(source->recordset().RecordCount(), 2) << "the whole result of the record source when read";
  EXPECT_EQ(source->recordset().field(QStringLiteral("Customer Name")), "Bob");
  EXPECT_EQ(resets.count(), 1);
  source->setRecordSource(QStringLiteral("select * from History where [Customer Name] like ?"), {"[b"});
  // The listing stays deferred, but the bad [b pattern is still rejected when Refresh is called.
  EXPECT_THROW(source->Refresh(), engine::PatternError) << "a bad keyword is still reported at once";
}

TEST_F(Listing, AMissingTableIsReportedWhenTheViewIsOpenedForLater) {
  DataSource missing(QStringLiteral("Data1"), QStringLiteral("NoSuchTable"), nullptr);
  missing.setDatabaseName(db.path());
  // A missing table is reported by openForLater itself rather than left until the first reading.
  EXPECT_THROW(missing.openForLater(), engine::EngineError);
}

class frmListed : public Form {
 public:
  frmListed() : Form(QStringLiteral("frmListed")) {
    Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), this);
  }
  // The database path is only set in Form_Load, so the source is opened in the form's loading
  // step.
  void Form_Load() override { Data1->setDatabaseName(ProgramFolder::databasePath()); }
  DataSource* Data1;
};

TEST_F(Listing, AWindowLoadedHiddenListsItsViewsWhenItShows) {
  // Getting the form loads it without showing it, so its view is open but still unlisted.
  frmListed& f = Forms::get<frmListed>();
  EXPECT_TRUE(f.Data1->isOpen());
  EXPECT_EQ(f.Data1->recordset().listedCount(), 0);
  Forms::show<frmListed>();
  EXPECT_EQ(f.Data1->recordset().listedCount(), 3);
  // Closes every registered window and settles, so the shared form does not carry over into later
  // tests.
  WindowRegistry::instance().closeAll();
  test::settle();
}

}  // namespace
