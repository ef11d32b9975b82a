#pragma once
// Drives the appointment history window as a user would: opened from the
// main window's menu, buttons clicked, the keyword typed, options chosen,
// grid rows picked and message boxes answered, all by the controls' names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "history/frmHistory.h"
#include "platform/bound_grid.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

namespace selvane::test {

// The nine fields of a history row, in the order of the table.
inline const QStringList kHistoryFields{"time",     "day",      "Customer Name", "Address", "Phone",
                                        "Employee", "Comments", "Time_Taken",    "Invoice"};

inline QString quoted(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

class HistoryDriver : public ::testing::Test {
 protected:
  // One history row: the customer name and the invoice, the other fields
  // given or left empty.
  void seed(const QString& name, const QString& invoice, const QString& time = QString()) {
    program.db().exec(QStringLiteral("INSERT INTO History (time, day, [Customer Name], Address, Phone, Employee, "
                                     "Comments, Time_Taken, Invoice) VALUES (%1, '', %2, '', '', '', '', '', %3)")
                          .arg(quoted(time), quoted(name), quoted(invoice)));
  }

  // Starts the program (once) and shows the history window from the main
  // window's "&View History".
  frmHistory& open() {
    if (!started_) {
      program.start();
      started_ = true;
    }
    QAction* view = program.main().findChild<QAction*>("mnuViewHistory");
    EXPECT_NE(view, nullptr);
    view->trigger();
    settle();
    auto* w = qobject_cast<frmHistory*>(findWindow("frmHistory"));
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(w && w->isVisible());
    return *w;
  }

  frmHistory* window() { return qobject_cast<frmHistory*>(findWindow("frmHistory")); }

  template <class T = QWidget>
  T* control(const QString& name) {
    T* c = findControl<T>("frmHistory", name);
    if (!c) ADD_FAILURE() << "no history control " << name.toStdString();
    return c;
  }

  void click(const QString& button) {
    QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    settle();
  }
  void menu(const QString& entry) {
    control<QAction>(entry)->trigger();
    settle();
  }
  void choose(const QString& option) { click(option); }
  void typeKeyword(const QString& keyword) {
    auto* box = control<QLineEdit>("txtSearch1");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keyword);
  }
  void search(const QString& option, const QString& keyword) {
    choose(option);
    typeKeyword(keyword);
    click("cmdSearch");
  }

  BoundGrid* grid() { return control<BoundGrid>("DBGridHistory"); }
  QString caption() { return grid()->Caption(); }
  bool picked() { return grid()->RecordSelectors(); }

  // Clicks a cell of the grid's row, as the user picks a row.
  void pickRow(int row) {
    QTableView* table = grid()->table();
    const QModelIndex at = table->model()->index(row, 2);
    table->scrollTo(at);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(at).center());
    settle();
  }

  // The invoices the grid shows, top to bottom.
  QStringList shownInvoices() {
    QAbstractItemModel* model = grid()->table()->model();
    const int column = kHistoryFields.indexOf("Invoice");
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
      const QString text = model->index(r, column).data().toString();
      // The grid's row for adding a new row shows no invoice.
      if (r < window()->Data1->recordset().RecordCount()) out << text;
    }
    return out;
  }
  // The invoices the table holds, in the order they were written.
  QStringList storedInvoices() { return program.db().column("SELECT Invoice FROM History ORDER BY rowid"); }

  QString recordCount() { return control<QLineEdit>("txtRecCount")->text(); }

  Program program;

 private:
  bool started_ = false;
};

}  // namespace selvane::test
