#include "platform/bound_combo.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include "platform/data_source.h"

namespace selvane {

struct BoundCombo::State {
  QPointer<DataSource> rowSource;
  QString listField;
  QPointer<DataSource> bound;
  QString field;
  bool changed = false;
  int quiet = 0;  // text changes made here that are no change of the user's or the program's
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

}  // namespace

BoundCombo::BoundCombo(const QString& name, QWidget* parent) : QComboBox(parent), d_(new State) {
  setObjectName(name);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Typing picks nothing by itself: the text stays what was typed.
  setCompleter(nullptr);
  lineEdit()->installEventFilter(this);
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (d_->quiet == 0) d_->changed = true;
  });
  connect(this, &QComboBox::activated, this, [this] { emit Click(ListArea); });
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
  setCurrentIndex(findText(kept, Qt::MatchExactly | Qt::MatchCaseSensitive));
  setEditText(kept);
}

void BoundCombo::bindTo(DataSource* source, const QString& field) {
  if (d_->bound) d_->bound->unbind(this);
  d_->bound = source;
  d_->field = field;
  source->bind(this);
}

QString BoundCombo::text() const { return currentText(); }

void BoundCombo::setText(const QString& text) {
  setEditText(text);
  // Setting the same text again is still the program's own setting.
  d_->changed = true;
}

QString BoundCombo::boundField() const { return d_->field; }

void BoundCombo::showBoundValue(const QString& value) {
  Quiet quiet(d_->quiet);
  setEditText(value);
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

bool BoundCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled())
    emit Click(EditArea);
  return QComboBox::eventFilter(watched, event);
}

}  // namespace selvane
