#pragma once
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/bound_control.h"

namespace selvane {

class DataSource;

// A single-line text box bound to a field of a data source's current row.
// Also used unbound, as a plain text box.
class BoundLineEdit : public QLineEdit, public BoundControl {
  Q_OBJECT
 public:
  BoundLineEdit(const QString& name, QWidget* parent = nullptr);
  ~BoundLineEdit() override;
  void bindTo(DataSource* source, const QString& field);

  // The most characters typing (or pasting) can make the text hold. Unlike
  // setMaxLength, it never cuts a text the program puts in: a longer stored
  // value shows whole and can still be shortened.
  void setTypedLimit(int characters);
  int typedLimit() const { return typedLimit_; }
  // How long the user's edit under way may make the text: the limit, or the
  // text's length before the edit when a step made it longer. Unlimited
  // (-1) outside the user's own input events.
  qsizetype typedRoom() const;

  QString boundField() const override;
  void showBoundValue(const QString& value) override;
  QString boundText() const override;
  bool boundTextChanged() const override;
  void clearBoundTextChanged() override;

 signals:
  // The box received the keyboard focus.
  void GotFocus();

 protected:
  // Every way the user edits the text passes one of these: the keyboard
  // (typing, deleting, paste and undo keys), input methods, a dropped text,
  // the middle button's paste and the context menu's commands.
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QPointer<DataSource> source_;
  QString field_;
  bool changed_ = false;
  bool showing_ = false;
  int typedLimit_ = -1;
  int userInput_ = 0;          // depth of the user's input events being handled
  qsizetype lengthBefore_ = 0;  // the text's length when the outermost one began
};

// A text box of several lines with a vertical scroll bar, bound likewise.
class BoundTextEdit : public QPlainTextEdit, public BoundControl {
  Q_OBJECT
 public:
  BoundTextEdit(const QString& name, QWidget* parent = nullptr);
  ~BoundTextEdit() override;
  void bindTo(DataSource* source, const QString& field);

  QString text() const;
  void setText(const QString& text);

  QString boundField() const override;
  void showBoundValue(const QString& value) override;
  QString boundText() const override;
  bool boundTextChanged() const override;
  void clearBoundTextChanged() override;

 private:
  QPointer<DataSource> source_;
  QString field_;
  bool changed_ = false;
  bool showing_ = false;
};

}  // namespace selvane
