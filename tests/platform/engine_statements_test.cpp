// Every record source and statement the program issues, run against a real
// file as the program writes it.
#include <gtest/gtest.h>

#include "platform/engine/clock.h"
#include "platform/engine/connection.h"
#include "platform/engine/errors.h"
#include "platform/engine/general_date.h"
#include "support/temp_db.h"

using namespace selvane;
using engine::Connection;

namespace {

// The constructor stores times one hour before and one hour after the fixed clock, so that Now ()
// splits the rows: one unfinished past call and one unfinished past overdue entry.
class StatementsTest : public ::testing::Test {
 protected:
  StatementsTest() {
    // The clock is fixed before the times are built from it, and the destructor resets it so that
    // no later test sees this fixed time.
    Clock::setFixed(now);
    const QString past = GeneralDate::format(now.addSecs(-3600));
    const QString future = GeneralDate::format(now.addSecs(3600));
    db.exec(QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Done) VALUES "
                           "('Monday', '%1', 'Sam', 'Ann', 'No'), ('Monday', '%2', 'Sam', 'Bob', 'No'), "
                           "('Tuesday', '%1', 'Kim', 'Cy', 'Yes')")
                .arg(past, future));
    db.exec(QStringLiteral("INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES "
                           "('%1', 'No', 't1', 'k1'), ('%2', 'No', 't2', 'k2'), ('%1', 'Yes', 't3', 'k3')")
                .arg(past, future));
    db.exec("INSERT INTO History (time, [Customer Name]) VALUES ('x', 'Jackson'), ('y', 'Sonny'), ('z', 'Tamberson')");
    db.exec("INSERT INTO CustBase (Name) VALUES ('alice'), ('Andy'), ('bob'), ('Zed')");
    // 'Sam' and 'sam' are both stored so that deleting "SAM" without regard to case removes two
    // rows.
    db.exec("INSERT INTO EmployeeNames (Employee) VALUES ('Sam'), ('Kim'), ('sam')");
    db.exec("INSERT INTO CustomerName (Name) VALUES ('Ann')");
  }
  ~StatementsTest() override { Clock::reset(); }

  size_t rows(const QString& source, const engine::Params& params = {}) {
    return c->openView(source, params).ids.size();
  }

  // Declared before db and c and initialised before the constructor body runs, so `now` is ready
  // when the body uses it.
  const QDateTime now{QDate(2024, 3, 5), QTime(14, 0, 0)};
  test::TempDatabase db;
  std::unique_ptr<Connection> c = Connection::open(db.path());
};

}  // namespace

// Names in any case, and in brackets, open the table. view.table reports the spelling stored in
// the file.
TEST_F(StatementsTest, TableNamesInAnyCaseAreRecordSources) {
  const struct {
    const char* source;
    size_t rows;
    const char* table;
  } cases[] = {
      {"calls", 3, "calls"},
      {"Calls", 3, "calls"},
      {"History", 3, "History"},
      {"history", 3, "History"},
      {"CustBase", 4, "CustBase"},
      {"CUSTBASE", 4, "CustBase"},
      {"EmployeeNames", 3, "EmployeeNames"},
      {"employeenames", 3, "EmployeeNames"},
      {"CustomerName", 1, "CustomerName"},
      {"customername", 1, "CustomerName"},
      {"Overdue", 3, "Overdue"},
      {"overdue", 3, "Overdue"},
      {"[customername]", 1, "CustomerName"},
  };
  for (const auto& k : cases) {
    const engine::ViewIds view = c->openView(k.source);
    EXPECT_EQ(view.ids.size(), k.rows) << k.source;
    EXPECT_EQ(view.table, k.table) << k.source;
  }
}

// 'a*' finds alice and Andy, 2 rows. The Now () sources keep only the past row whose Done is 'No',
// 1 row. 'no' equals 'No' because comparison ignores case. A trailing space or semicolon is
// accepted.
TEST_F(StatementsTest, SelectRecordSources) {
  const struct {
    const char* source;
    size_t rows;
  } cases[] = {
      {"select * from calls", 3},
      {"Select * From calls", 3},
      {"Select * From history", 3},
      {"Select * From custbase", 4},
      {"select * from custbase where name like 'a*' ", 2},
      {"select * from custbase where name like 'b*' ", 1},
      {"select * from custbase where name like 'z*' ", 1},
      {"select * from custbase where name like 'q*' ", 0},
      {"Select * From overdue Where when < Now () and done = 'no';", 1},
      {"Select * From Calls Where Time < Now () and done = 'No';", 1},
  };
  for (const auto& k : cases) EXPECT_EQ(rows(k.source), k.rows) << k.source;
}

TEST_F(StatementsTest, EveryLetterFilterRuns) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const QString source = QStringLiteral("select * from custbase where name like '%1*' ").arg(QChar(letter));
    // Only a (alice, Andy), b (bob) and z (Zed) begin any name.
    const size_t expected = letter == 'a' ? 2 : (letter == 'b' || letter == 'z') ? 1 : 0;
    EXPECT_EQ(rows(source), expected) << source.toStdString();
  }
}

TEST_F(StatementsTest, RecordSourcesWithUserText) {
  EXPECT_EQ(rows("Select * From custbase Where name = ?", {"ANDY"}), 1u);
  // "*son" finds Jackson and Tamberson but not Sonny, where "son" starts the name.
  EXPECT_EQ(rows("Select * From history Where [customer name] like ?", {"*son"}), 2u);
  EXPECT_EQ(rows("Select * From calls Where [customer name] like ?", {"b*"}), 1u);
  EXPECT_EQ(rows("Select * From calls Where Time like ?", {"*"}), 3u);
  EXPECT_EQ(rows("Select * From custbase Where [misc information] like ?", {"*"}), 0u);  // NULL never matches
}

// Both "DELETE *" and "DELETE*" are accepted, and each returns the number of rows removed.
// EmployeeNames stays at 3, so each statement empties only its own table.
TEST_F(StatementsTest, DeleteAllStatements) {
  const struct {
    const char* statement;
    const char* table;
    int rows;
  } cases[] = {
      {"DELETE * From calls;", "calls", 3},
      {"DELETE* From overdue;", "Overdue", 3},
      {"DELETE * From history;", "History", 3},
      {"DELETE * From custbase;", "CustBase", 4},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(c->execute(k.statement), k.rows) << k.statement;
    EXPECT_EQ(db.count(k.table), 0) << k.statement;
  }
  EXPECT_EQ(db.count("EmployeeNames"), 3);
}

TEST_F(StatementsTest, StatementsWithUserText) {
  EXPECT_EQ(c->execute("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)", {"Dee", "555", "Elm"}), 1);
  EXPECT_EQ(db.column("SELECT Phone FROM CustBase WHERE Name = 'Dee'"), QStringList{"555"});

  // "T1" finds 't1' because the WHERE comparison ignores case.
  EXPECT_EQ(c->execute("UPDATE overdue SET when = ? WHERE timetaken = ? AND AppointmentKey = ?", {"new", "T1", "k1"}),
            1);
  EXPECT_EQ(db.column("SELECT \"when\" FROM Overdue WHERE AppointmentKey = 'k1'"), QStringList{"new"});
  // The assignment takes the text as given, not a case-blind comparison of it.
  EXPECT_EQ(c->execute("UPDATE overdue SET done = ? WHERE AppointmentKey = ?", {"YES", "k2"}), 1);
  EXPECT_EQ(db.column("SELECT Done FROM Overdue WHERE AppointmentKey = 'k2'"), QStringList{"YES"});

  // "NEW" finds the 'new' value written just above.
  EXPECT_EQ(c->execute("DELETE FROM overdue WHERE when = ? AND AppointmentKey = ?", {"NEW", "k1"}), 1);
  EXPECT_EQ(db.count("Overdue"), 2);

  // Removes both 'Sam' and 'sam', which leaves only Kim.
  EXPECT_EQ(c->execute("DELETE FROM employeenames WHERE employee = ?", {"SAM"}), 2);
  EXPECT_EQ(db.column("SELECT Employee FROM EmployeeNames"), QStringList{"Kim"});
  EXPECT_EQ(c->execute("INSERT INTO customername (name) VALUES (?)", {"Eve"}), 1);
  EXPECT_EQ(c->execute("DELETE FROM customername WHERE name = ?", {"eve"}), 1);
}

// The whole text is refused before anything runs: neither table loses a row, so the first
// statement is not carried out.
TEST_F(StatementsTest, TwoStatementsInOneTextAreRefused) {
  EXPECT_THROW(c->execute("DELETE * From calls; DELETE * From history;"), engine::EngineError);
  EXPECT_EQ(db.count("calls"), 3);
  EXPECT_EQ(db.count("History"), 3);
}

// An unclosed quote and an unclosed bracket are both errors, not text read to the end.
TEST_F(StatementsTest, UnclosedQuoteIsAnError) {
  EXPECT_THROW(c->openView("select * from custbase where name like 'a* "), engine::EngineError);
  EXPECT_THROW(c->openView("select * from [custbase where name = 'a'"), engine::EngineError);
}

// A misspelt field raises an error instead of being read as a text to compare, and the count stays
// at 3, so nothing is deleted.
TEST_F(StatementsTest, MisspeltFieldIsAnErrorNotAText) {
  EXPECT_THROW(rows("Select * From custbase Where nmae = ?", {"nmae"}), engine::EngineError);
  EXPECT_THROW(c->execute("DELETE FROM employeenames WHERE employe = ?", {"Sam"}), engine::EngineError);
  EXPECT_EQ(db.count("EmployeeNames"), 3);
}

TEST_F(StatementsTest, NowOnItsOwnIsTheClockAsGeneralDateText) {
  c->execute("INSERT INTO customername (name) VALUES (Now ())");
  // The newest row, found by the largest rowid, must hold the fixed clock formatted by
  // GeneralDate.
  EXPECT_EQ(db.column("SELECT Name FROM CustomerName WHERE rowid = (SELECT max(rowid) FROM CustomerName)"),
            QStringList{GeneralDate::format(now)});
}
