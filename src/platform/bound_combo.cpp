#include "platform/bound_combo.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <functional>

#include "platform/data_source.h"

namespace selvane {

struct BoundCombo::State {
  QPointer<DataSource> rowSource;
  QString listField;
  QPointer<DataSource> bound;
  QString field;
  bool changed = false;
  int quiet = 0;    // text changes made here that are no change of the user's or the program's
  int editing = 0;  // the edit part is handling Return or losing the focus
};

namespace {

// Text changes inside this scope are the box's own bookkeeping.
class Quiet {
 public:
  explicit Quiet(int& depth) : depth_(depth) { ++depth_; }
  ~Quiet() { --depth_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int& depth_;
};

// The edit part. The box takes Return, or leaving the box, after typing
// a text that is in the list as choosing that entry; that is no pick of
// the user's from the list, so the edit part marks those spans. A click
// into it is a click of the box.
class ComboEdit : public QLineEdit {
 public:
  ComboEdit(int& editing, std::function<void()> clicked, QWidget* parent)
      : QLineEdit(parent), editing_(editing), clicked_(std::move(clicked)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    Quiet during(editing_);
    QLineEdit::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    Quiet during(editing_);
    QLineEdit::focusOutEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) clicked_();
    QLineEdit::mousePressEvent(e);
  }

 private:
  int& editing_;
  std::function<void()> clicked_;
};

}  // namespace

BoundCombo::BoundCombo(const QString& name, QWidget* parent) : QComboBox(parent), d_(new State) {
  setObjectName(name);
  setLineEdit(new ComboEdit(
      d_->editing, [this] { emit Click(EditArea); }, this));
  setInsertPolicy(QComboBox::NoInsert);
  // Typing picks nothing by itself: the text stays what was typed.
  setCompleter(nullptr);
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (d_->quiet == 0) d_->changed = true;
  });
  connect(this, &QComboBox::activated, this, [this] {
    if (d_->editing == 0) emit Click(ListArea);
  });
}

BoundCombo::~BoundCombo() {
  if (d_->bound) d_->bound->unbind(this);
  delete d_;
}

void BoundCombo::setRowSource(DataSource* source, const QString& listField) {
  if (d_->rowSource) disconnect(d_->rowSource, nullptr, this, nullptr);
  d_->rowSource = source;
  d_->listField = listField;
  connect(source, &DataSource::viewReset, this, &BoundCombo::renewList);
  renewList();
}

// One entry per row of the row source's view, in its order. The text in
// the box is kept as it was: renewing the list is no change of it.
void BoundCombo::renewList() {
  const QString kept = currentText();
  Quiet quiet(d_->quiet);
  const QSignalBlocker noIndexSignals(this);
  clear();
  if (d_->rowSource) {
    const Recordset& rs = d_->rowSource->recordset();
    const QStringList columns = rs.columns();
    int column = -1;
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].compare(d_->listField, Qt::CaseInsensitive) == 0) column = i;
    if (column >= 0) {
      QStringList entries;
      const int count = rs.RecordCount();
      entries.reserve(count);
      for (int row = 0; row < count; ++row)
        if (std::optional<QStringList> values = rs.rowAt(row)) entries << values->value(column);
      addItems(entries);
    }
  }
  showQuietly(kept);
}

// The entry that matches the text becomes the list's current one, so that
// stepping through the list with the keyboard starts from the text shown.
void BoundCombo::showQuietly(const QString& text) {
  Quiet quiet(d_->quiet);
  setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
  setEditText(text);
}

void BoundCombo::bindTo(DataSource* source, const QString& field) {
  if (d_->bound) d_->bound->unbind(this);
  d_->bound = source;
  d_->field = field;
  source->bind(this);
}

QString BoundCombo::text() const { return currentText(); }

void BoundCombo::setText(const QString& text) {
  showQuietly(text);
  // Setting the same text again is still the program's own setting.
  d_->changed = true;
}

QString BoundCombo::boundField() const { return d_->field; }

void BoundCombo::showBoundValue(const QString& value) {
  showQuietly(value);
  d_->changed = false;
}

QString BoundCombo::boundText() const { return currentText(); }
bool BoundCombo::boundTextChanged() const { return d_->changed; }
void BoundCombo::clearBoundTextChanged() { d_->changed = false; }

void BoundCombo::mousePressEvent(QMouseEvent* event) {
  // Raised before the list drops down, so that a handler that renews the
  // list has it shown renewed.
  if (event->button() == Qt::LeftButton && isEnabled()) emit Click(ButtonArea);
  QComboBox::mousePressEvent(event);
}

}  // namespace selvane
