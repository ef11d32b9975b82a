#include "appointment_book/appointment_fields.h"

namespace selvane {

QStringList callsGridColumns() {
  QStringList columns(static_cast<qsizetype>(kAppointmentFields.size()));
  for (const AppointmentFieldSpec& spec : kAppointmentFields)
    columns[spec.gridColumn] = QString::fromLatin1(spec.callsColumn);
  return columns;
}

}  // namespace selvane
