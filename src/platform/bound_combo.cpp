#include "platform/bound_combo.h"
// placeholder
namespace selvane {
struct BoundCombo::State { QString field; };
BoundCombo::BoundCombo(const QString& name, QWidget* parent) : QComboBox(parent), d_(new State) { setObjectName(name); setEditable(true); }
void BoundCombo::setRowSource(DataSource*, const QString&) {}
void BoundCombo::bindTo(DataSource*, const QString& f) { d_->field = f; }
QString BoundCombo::text() const { return currentText(); }
void BoundCombo::setText(const QString& t) { setEditText(t); }
QString BoundCombo::boundField() const { return d_->field; }
void BoundCombo::showBoundValue(const QString& v) { setEditText(v); }
QString BoundCombo::boundText() const { return currentText(); }
bool BoundCombo::boundTextChanged() const { return false; }
void BoundCombo::clearBoundTextChanged() {}
}  // namespace selvane
