#pragma once
// The main window started on a small schedule, for the edit, delete and
// browse tests. Three appointments in this order:
//   A  Ann/Acme    its own time, time taken "0:45"
//   B  Bob/Baker   the same time as C, empty time taken
//   C  Cal/Crane   the same time as B, empty time taken
// each with its late-monitor row tied by its key, plus a stray late-monitor
// row with B's and C's texts but no key, one history row and one directory
// entry. The stray row and the shared texts are there so that any statement
// that finds rows by text alone shows up as a changed row elsewhere.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "appointment_book/frmSelvane.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

namespace selvane::test {

using Boxes = MessageBoxAnswerer;

inline const QString kTimeA = QStringLiteral("1/6/1997 8:00:00 AM");
inline const QString kTimeBC = QStringLiteral("1/7/1997 9:00:00 AM");

class AppointmentBook : public ::testing::Test {
 protected:
  void SetUp() override {
    seedAppointments();
    db().exec(QStringLiteral("INSERT INTO History (time, day, [Customer Name], Address, Phone, Employee, Comments, "
                             "Time_Taken, Invoice) VALUES ('%1', 'Monday', 'Acme', '1 Elm', '555-0101', 'Ann', "
                             "'first', '0:45', '11');")
                  .arg(kTimeA));
    db().exec(QStringLiteral("INSERT INTO CustBase (Name, Address, Phone) VALUES ('Acme', '1 Elm', '555-0101');"));
    db().exec(QStringLiteral("INSERT INTO EmployeeNames (Employee) VALUES ('Ann'), ('Bob'), ('Cal');"));
    f = &program.start();
  }

  // The three appointments and the four late-monitor rows, as described
  // above; tests that start over empty both tables first.
  void seedAppointments() {
    db().exec(
        QStringLiteral("INSERT INTO calls (Day, Time, Employee, [Customer Name], Address, Phone, Comments, Time_Taken, "
                       "Invoice, Done, AppointmentKey) VALUES "
                       "('Monday', '%1', 'Ann', 'Acme', '1 Elm', '555-0101', 'first', '0:45', '11', 'No', 'key-a'),"
                       "('Tuesday', '%2', 'Bob', 'Baker', '2 Oak', '555-0102', 'second', '', '12', 'No', 'key-b'),"
                       "('Wensday', '%2', 'Cal', 'Crane', '3 Pine', '555-0103', 'third', '', '13', 'No', 'key-c');")
            .arg(kTimeA, kTimeBC));
    db().exec(QStringLiteral("INSERT INTO Overdue (\"when\", Done, TimeTaken, AppointmentKey) VALUES "
                             "('%1', 'No', '0:45', 'key-a'), ('%2', 'No', '', 'key-b'), "
                             "('%2', 'No', '', 'key-c'), ('%2', 'No', '', NULL);")
                  .arg(kTimeA, kTimeBC));
  }

  TempDatabase& db() { return program.db(); }

  // Every row of a table, all columns quoted, in stored order: equal
  // snapshots mean the table was not touched.
  QStringList rows(const QString& table) const {
    const QStringList cols = program_db().column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    QStringList quoted;
    for (const QString& c : cols) quoted << QStringLiteral("quote([%1])").arg(c);
    return program_db().column(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QStringLiteral("||'|'||")), table));
  }

  // The late-monitor row tied to a key, as when|done|timetaken ("" when gone).
  QString lateRow(const QString& key) const {
    const QStringList r = program_db().column(
        QStringLiteral("SELECT \"when\"||'|'||Done||'|'||TimeTaken FROM Overdue WHERE AppointmentKey = '%1'").arg(key));
    return r.isEmpty() ? QString() : r.join(QStringLiteral("; "));
  }

  // One column of the appointment with this key.
  QString callField(const QString& key, const QString& field) const {
    const QStringList r =
        program_db().column(QStringLiteral("SELECT [%1] FROM calls WHERE AppointmentKey = '%2'").arg(field, key));
    return r.value(0, QStringLiteral("<gone>"));
  }

  // Picks a grid row with the mouse, as a user would.
  void pick(int row) {
    QTableView* t = f->DBGridCalls->table();
    const QModelIndex cell = t->model()->index(row, 2);
    ASSERT_TRUE(cell.isValid()) << "no grid row " << row;
    t->scrollTo(cell);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(cell).center());
    settle();
  }

  static void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  // Selects everything in a field and types the new text over it.
  static void retype(QWidget* field, const QString& text) {
    QWidget* target = field;
    if (auto* combo = qobject_cast<QComboBox*>(field)) target = combo->lineEdit();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
  }

  Recordset& view() { return f->Data1->recordset(); }

  Program program;
  frmSelvane* f = nullptr;

 private:
  const TempDatabase& program_db() const { return const_cast<Program&>(program).db(); }
};

}  // namespace selvane::test
