#include "platform/bound_text.h"

#include <QFocusEvent>
#include <algorithm>

#include "platform/data_source.h"

namespace selvane {

BoundLineEdit::BoundLineEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  // Any change but the data source's own showing counts: typed text and
  // text a step sets alike go into the row at Update.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
    if (!showing_) changed_ = true;
    previous_ = current_;
    current_ = now;
  });
  connect(this, &QLineEdit::textEdited, this, [this](const QString& now) {
    if (typedLimit_ < 0) return;
    // Whichever of the two signals comes first, `before` is the text the
    // typing changed.
    const QString& before = current_ == now ? previous_ : current_;
    const qsizetype allowed = std::max<qsizetype>(typedLimit_, before.size());
    if (now.size() <= allowed) return;
    // Drop what the typing put in beyond the limit: the characters just
    // before the cursor.
    const qsizetype excess = now.size() - allowed;
    const qsizetype from = std::max<qsizetype>(0, cursorPosition() - excess);
    QString kept = now;
    kept.remove(from, excess);
    setText(kept);
    setCursorPosition(int(from));
  });
}

void BoundLineEdit::setTypedLimit(int characters) { typedLimit_ = characters; }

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
