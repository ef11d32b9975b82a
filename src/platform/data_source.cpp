#include "platform/data_source.h"
// placeholder: replaced by the data source layer
namespace selvane {
struct DataSource::State { QString db, source; };
bool Recordset::BOF() const { return true; }
bool Recordset::atEOF() const { return true; }
int Recordset::RecordCount() const { return 0; }
int Recordset::currentIndex() const { return -1; }
bool Recordset::hasCurrentRow() const { return false; }
void Recordset::MoveFirst() {}
void Recordset::MoveLast() {}
void Recordset::MoveNext() {}
void Recordset::MovePrevious() {}
void Recordset::moveTo(int) {}
void Recordset::AddNew() {}
void Recordset::Edit() {}
bool Recordset::editPending() const { return false; }
bool Recordset::addPending() const { return false; }
void Recordset::Update() {}
void Recordset::Delete() {}
QString Recordset::field(const QString&) const { return {}; }
void Recordset::setField(const QString&, const QString&) {}
std::optional<QStringList> Recordset::rowAt(int) const { return std::nullopt; }
QStringList Recordset::columns() const { return {}; }
void Recordset::updateRowAt(int, const QString&, const QString&) {}
int Recordset::appendRow(const QString&, const QString&) { return -1; }
void Recordset::deleteRowAt(int) {}
DataSource::DataSource(const QString& name, const QString& rs, QObject* parent) : QObject(parent), d_(new State), recordset_(this) { setObjectName(name); d_->source = rs; }
DataSource::~DataSource() = default;
QString DataSource::DatabaseName() const { return d_->db; }
void DataSource::setDatabaseName(const QString& p) { d_->db = p; }
QString DataSource::RecordSource() const { return d_->source; }
void DataSource::setRecordSource(const QString& s, const engine::Params&) { d_->source = s; }
void DataSource::Refresh() {}
void DataSource::open() {}
bool DataSource::isOpen() const { return false; }
Recordset& DataSource::recordset() { return recordset_; }
const Recordset& DataSource::recordset() const { return recordset_; }
int DataSource::Execute(const QString&, const engine::Params&) { return 0; }
void DataSource::bind(BoundControl*) {}
void DataSource::unbind(BoundControl*) {}
int DataSource::recordCountProperty() const { return 0; }
bool DataSource::bofProperty() const { return true; }
bool DataSource::eofProperty() const { return true; }
}  // namespace selvane
