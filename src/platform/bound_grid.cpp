#include "platform/bound_grid.h"
#include <QTableView>
// placeholder
namespace selvane {
struct BoundGrid::State { QTableView* table = nullptr; DataSource* source = nullptr; QString caption; int back = 0xFFFFFF; bool sel = false, add = false, upd = false, del = false; };
BoundGrid::BoundGrid(const QString& name, QWidget* parent) : QWidget(parent), d_(new State) { setObjectName(name); d_->table = new QTableView(this); }
void BoundGrid::bind(DataSource* s, const QStringList&) { d_->source = s; }
DataSource* BoundGrid::dataSource() const { return d_->source; }
QString BoundGrid::Caption() const { return d_->caption; }
void BoundGrid::setCaption(const QString& t) { d_->caption = t; }
int BoundGrid::BackColor() const { return d_->back; }
void BoundGrid::setBackColor(int c) { d_->back = c; }
bool BoundGrid::RecordSelectors() const { return d_->sel; }
void BoundGrid::setRecordSelectors(bool on) { d_->sel = on; }
bool BoundGrid::AllowAddNew() const { return d_->add; }
void BoundGrid::setAllowAddNew(bool on) { d_->add = on; }
bool BoundGrid::AllowUpdate() const { return d_->upd; }
void BoundGrid::setAllowUpdate(bool on) { d_->upd = on; }
bool BoundGrid::AllowDelete() const { return d_->del; }
void BoundGrid::setAllowDelete(bool on) { d_->del = on; }
void BoundGrid::setColumnWidths(const QList<int>&) {}
void BoundGrid::setScrollBarsShown(bool) {}
void BoundGrid::setCellFont(const QFont&) {}
void BoundGrid::setHeaderFont(const QFont&) {}
QTableView* BoundGrid::table() const { return d_->table; }
}  // namespace selvane
