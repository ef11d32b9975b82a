#include "platform/bound_text.h"

#include <QFocusEvent>
#include <QValidator>
#include <algorithm>

#include "platform/data_source.h"

namespace selvane {

namespace {

// Holds the user's edits to the box's room. It sees every change of the
// text, the program's too, but cuts only while the user's input is being
// handled; what it cuts is the part of the edit just before the cursor, so
// that typed or pasted text in the middle loses its own tail, never the
// text after it.
class TypedLimitValidator : public QValidator {
 public:
  explicit TypedLimitValidator(BoundLineEdit* box) : QValidator(box), box_(box) {}

  State validate(QString& input, int& pos) const override {
    const qsizetype room = box_->typedRoom();
    if (room < 0 || input.size() <= room) return Acceptable;
    const qsizetype excess = input.size() - room;
    const qsizetype from = std::clamp<qsizetype>(pos - excess, 0, room);
    input.remove(from, excess);
    pos = int(from);
    return Acceptable;
  }

 private:
  BoundLineEdit* box_;
};

bool isUserEdit(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

}  // namespace

BoundLineEdit::BoundLineEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  // Any change but the data source's own showing counts: typed text and
  // text a step sets alike go into the row at Update.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!showing_) changed_ = true;
  });
}

void BoundLineEdit::setTypedLimit(int characters) {
  typedLimit_ = characters;
  if (characters >= 0 && !validator()) setValidator(new TypedLimitValidator(this));
}

qsizetype BoundLineEdit::typedRoom() const {
  if (typedLimit_ < 0 || userInput_ == 0) return -1;
  return std::max<qsizetype>(typedLimit_, lengthBefore_);
}

bool BoundLineEdit::event(QEvent* event) {
  if (!isUserEdit(event->type())) return QLineEdit::event(event);
  // The length the edit starts from is taken once, at the outermost event:
  // a context menu's paste runs inside the menu's own event.
  if (userInput_++ == 0) lengthBefore_ = text().size();
  const bool handled = QLineEdit::event(event);
  --userInput_;
  return handled;
}

BoundLineEdit::~BoundLineEdit() {
  if (source_) source_->unbind(this);
}

void BoundLineEdit::bindTo(DataSource* source, const QString& field) {
  if (source_) source_->unbind(this);
  field_ = field;
  source_ = source;
  if (source_) source_->bind(this);
}

QString BoundLineEdit::boundField() const { return field_; }

void BoundLineEdit::showBoundValue(const QString& value) {
  showing_ = true;
  setText(value);
  setCursorPosition(0);  // a long value reads from its beginning
  showing_ = false;
}

QString BoundLineEdit::boundText() const { return text(); }
bool BoundLineEdit::boundTextChanged() const { return changed_; }
void BoundLineEdit::clearBoundTextChanged() { changed_ = false; }

void BoundLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit GotFocus();
}

BoundTextEdit::BoundTextEdit(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(name);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) changed_ = true;
  });
}

BoundTextEdit::~BoundTextEdit() {
  if (source_) source_->unbind(this);
}

void BoundTextEdit::bindTo(DataSource* source, const QString& field) {
  if (source_) source_->unbind(this);
  field_ = field;
  source_ = source;
  if (source_) source_->bind(this);
}

QString BoundTextEdit::text() const { return toPlainText(); }
void BoundTextEdit::setText(const QString& text) { setPlainText(text); }

QString BoundTextEdit::boundField() const { return field_; }

void BoundTextEdit::showBoundValue(const QString& value) {
  showing_ = true;
  setPlainText(value);
  showing_ = false;
}

QString BoundTextEdit::boundText() const { return toPlainText(); }
bool BoundTextEdit::boundTextChanged() const { return changed_; }
void BoundTextEdit::clearBoundTextChanged() { changed_ = false; }

}  // namespace selvane
