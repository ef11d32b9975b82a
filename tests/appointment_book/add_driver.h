#pragma once
// Drives the main window's add cycle as a user would: clicks buttons and
// menu entries, clicks into fields and types, all by the controls' names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "platform/engine/clock.h"
#include "support/program.h"
#include "support/temp_db.h"
#include "support/ui.h"

namespace selvane::test {

// The ten appointment fields in the order of the calls table.
inline const QStringList kFields{"cbSchedDay", "txtSTime",    "DBCEmployee",  "DBCCustomerName", "txtAddress",
                                 "txtPhone",   "txtComments", "txtTimeTaken", "txtInvoice",      "cbDone"};

class AddDriver : public ::testing::Test {
 protected:
  void TearDown() override { Clock::reset(); }

  frmSelvane& start() {
    main_ = &program.start();
    focusMain();
    return *main_;
  }
  frmSelvane& main() { return *main_; }

  template <class T = QWidget>
  T* control(const QString& name) {
    T* c = main_->findChild<T*>(name);
    if (!c) ADD_FAILURE() << "no control " << name.toStdString();
    return c;
  }

  void focusMain() {
    main_->activateWindow();
    (void)selvane::test::waitUntilActive(main_);
  }

  void click(const QString& button) {
    QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    settle();
  }

  void trigger(const QString& action) {
    QAction* a = main_->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action.toStdString();
    a->trigger();
    settle();
  }

  // The widget that takes the keyboard inside a field.
  QWidget* typingTarget(const QString& field) {
    QWidget* w = control(field);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) return combo->lineEdit();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->viewport();
    return w;
  }

  // Clicks into a field (its focus step runs), then enters it with a
  // field's worth of text that replaces whatever it held.
  void enter(const QString& field) {
    focusMain();
    QWidget* target = typingTarget(field);
    QTest::mouseClick(target, Qt::LeftButton);
    settle();
  }

  void type(const QString& field, const QString& text) {
    enter(field);
    QWidget* keys = control(field);
    if (auto* combo = qobject_cast<QComboBox*>(keys); combo && combo->lineEdit()) keys = combo->lineEdit();
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(keys, Qt::Key_Delete);
    else typeKeys(keys, text);
    settle();
  }

  // Types text key by key; letters beyond plain ASCII arrive as a keyboard
  // with those letters sends them.
  static void typeKeys(QWidget* keys, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
      const QString key = text.mid(i, n);
      if (key == "\n") QTest::keyClick(keys, Qt::Key_Return);
      else if (key.size() == 1 && key[0].unicode() < 0x7f) QTest::keyClicks(keys, key);
      else QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_unknown, key, Qt::NoModifier);
      i += n;
    }
  }

  QString text(const QString& field) {
    QWidget* w = control(field);
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    ADD_FAILURE() << "not a field " << field.toStdString();
    return {};
  }

  // Picks a row of the main grid with the mouse.
  void pickGridRow(int row) {
    QTableView* table = main_->DBGridCalls->table();
    const QModelIndex index = table->model()->index(row, 0);
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    settle();
  }

  // One full add as a user makes it: Add New, fill the fields, Update.
  void addAppointment(const QMap<QString, QString>& values) {
    click("cmdNew");
    for (auto it = values.begin(); it != values.end(); ++it) type(it.key(), it.value());
    click("cmdNew");
  }

  // Every row of a table in the file's order, the named columns joined by
  // '|'; a column without a value reads "<null>", so that an empty text and
  // no value at all tell apart.
  QStringList rows(const QString& table, const QStringList& columns) {
    QStringList parts;
    for (const QString& c : columns) parts << QStringLiteral("ifnull([%1], '<null>')").arg(c);
    return program.db().column(
        QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid").arg(parts.join(" || '|' || "), table));
  }

  Program program;

 private:
  frmSelvane* main_ = nullptr;
};

}  // namespace selvane::test
