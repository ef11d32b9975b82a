#pragma once
#include <QComboBox>

#include "platform/bound_control.h"

namespace selvane {

class DataSource;

// An editable combo box that lists one field of one data source's view
// (renewed at every refresh of that data source) and may be bound to a
// field of another data source.
class BoundCombo : public QComboBox, public BoundControl {
  Q_OBJECT
  Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

 public:
  // Where a click landed: the Click signal's argument.
  enum ClickArea { ButtonArea = 0, EditArea = 1, ListArea = 2 };

  BoundCombo(const QString& name, QWidget* parent = nullptr);
  ~BoundCombo() override;

  void setRowSource(DataSource* source, const QString& listField);
  // Binds the text to a field of a data source's current row.
  void bindTo(DataSource* source, const QString& field);

  QString text() const;
  void setText(const QString& text);

  // BoundControl
  QString boundField() const override;
  void showBoundValue(const QString& value) override;
  QString boundText() const override;
  bool boundTextChanged() const override;
  void clearBoundTextChanged() override;

 signals:
  // A pick from the list or a click in the box (the argument the program
  // ignores).
  void Click(int area);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void renewList();
  void showQuietly(const QString& text);
  struct State;
  State* d_;
};

}  // namespace selvane
