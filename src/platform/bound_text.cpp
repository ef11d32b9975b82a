#include "platform/bound_text.h"
// placeholder
namespace selvane {
BoundLineEdit::BoundLineEdit(const QString& name, QWidget* parent) : QLineEdit(parent) { setObjectName(name); }
void BoundLineEdit::bindTo(DataSource*, const QString& f) { field_ = f; }
QString BoundLineEdit::boundField() const { return field_; }
void BoundLineEdit::showBoundValue(const QString& v) { setText(v); }
QString BoundLineEdit::boundText() const { return text(); }
bool BoundLineEdit::boundTextChanged() const { return changed_; }
void BoundLineEdit::clearBoundTextChanged() { changed_ = false; }
void BoundLineEdit::focusInEvent(QFocusEvent* e) { QLineEdit::focusInEvent(e); emit GotFocus(); }
BoundTextEdit::BoundTextEdit(const QString& name, QWidget* parent) : QPlainTextEdit(parent) { setObjectName(name); }
void BoundTextEdit::bindTo(DataSource*, const QString& f) { field_ = f; }
QString BoundTextEdit::text() const { return toPlainText(); }
void BoundTextEdit::setText(const QString& t) { setPlainText(t); }
QString BoundTextEdit::boundField() const { return field_; }
void BoundTextEdit::showBoundValue(const QString& v) { setPlainText(v); }
QString BoundTextEdit::boundText() const { return toPlainText(); }
bool BoundTextEdit::boundTextChanged() const { return changed_; }
void BoundTextEdit::clearBoundTextChanged() { changed_ = false; }
}  // namespace selvane
