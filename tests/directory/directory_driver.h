#pragma once
// Drives the directory window as a user would: opens it from the main
// window's menu, clicks its buttons and menu entries, picks grid rows and
// reads the names the grid shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "appointment_book/add_driver.h"
#include "directory/frmCustBase.h"
#include "platform/window_registry.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/ui.h"

namespace selvane::test {

inline QString sqlText(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

class DirectoryDriver : public AddDriver {
 protected:
  struct Entry {
    QString name, address, phone, misc;
  };

  void seed(const QList<Entry>& entries) {
    for (const Entry& e : entries)
      program.db().exec(
          QStringLiteral("INSERT INTO CustBase (Name, Address, Phone, [Misc Information]) VALUES (%1, %2, %3, %4)")
              .arg(sqlText(e.name), sqlText(e.address), sqlText(e.phone), sqlText(e.misc)));
  }
  void seedNames(const QStringList& names) {
    for (const QString& n : names) seed({{n, "", "", ""}});
  }

  // Starts the program and opens the directory from the main window's
  // "Director&y" menu item.
  frmCustBase& open() {
    start();
    return reopen();
  }
  frmCustBase& reopen() {
    controls(main()).mnuCustBase->trigger();
    settle();
    dir_ = WindowRegistry::instance().ifLoaded<frmCustBase>();
    EXPECT_NE(dir_, nullptr);
    EXPECT_TRUE(dir_->isVisible());
    (void)selvane::test::waitUntilActive(dir_);
    settle();
    return *dir_;
  }
  frmCustBase& dir() { return *dir_; }

  // Goes to the main window and back, as a user switching windows.
  void leaveAndReturn() {
    focusMain();
    settle();
    returnToDirectory();
  }
  void returnToDirectory() {
    dir_->activateWindow();
    (void)selvane::test::waitUntilActive(dir_);
    settle();
  }

  void press(const QString& button) {
    auto* b = dir_->findChild<QAbstractButton*>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
  }
  void menu(const QString& action) {
    auto* a = dir_->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action.toStdString();
    a->trigger();
    settle();
  }
  void choose(const QString& option) {
    auto* o = dir_->findChild<QRadioButton*>(option);
    ASSERT_NE(o, nullptr) << option.toStdString();
    QTest::mouseClick(o, Qt::LeftButton);
    settle();
  }
  void keyword(const QString& text) {
    auto* box = dir_->findChild<QLineEdit*>("txtSearch1");
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(box, text);
    settle();
  }
  void search(const QString& option, const QString& text) {
    choose(option);
    keyword(text);
    press("cmdSearch");
  }

  // One column of every entry the grid shows, top to bottom (the grid's
  // row for a new entry is not one).
  QStringList shown(int column = 0) {
    QAbstractItemModel* m = dir_->dbGridCustBase->table()->model();
    const int entries = dir_->dbCustBase->recordset().RecordCount();
    EXPECT_LE(entries, m->rowCount());
    QStringList out;
    for (int r = 0; r < entries && r < m->rowCount(); ++r) out << m->index(r, column).data().toString();
    return out;
  }
  static QStringList sorted(QStringList l) {
    l.sort();
    return l;
  }

  void pickRow(int row) {
    QTableView* table = dir_->dbGridCustBase->table();
    const QModelIndex index = table->model()->index(row, 0);
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    settle();
  }
  int rowShowing(const QString& name) { return shown().indexOf(name); }

  QStringList stored() { return rows("CustBase", {"Name", "Address", "Phone", "Misc Information"}); }
  QString caption() { return dir_->dbGridCustBase->Caption(); }
  QString recordSource() { return dir_->dbCustBase->RecordSource(); }

 private:
  frmCustBase* dir_ = nullptr;
};

}  // namespace selvane::test
