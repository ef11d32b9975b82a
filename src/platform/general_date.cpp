#include "platform/general_date.h"
// placeholder: replaced by the engine layer
namespace selvane {
QString GeneralDate::format(const QDateTime& at) { return at.toString(Qt::ISODate); }
QDateTime GeneralDate::parse(const QString& t) { return QDateTime::fromString(t, Qt::ISODate); }
}  // namespace selvane
