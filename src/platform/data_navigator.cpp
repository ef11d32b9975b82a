#include "platform/data_navigator.h"
#include <QLabel>
// placeholder
namespace selvane {
DataNavigator::DataNavigator(DataSource* s, const QString& c, QWidget* parent) : QWidget(parent), source_(s), caption_(new QLabel(c, this)) {}
QString DataNavigator::caption() const { return caption_->text(); }
}  // namespace selvane
