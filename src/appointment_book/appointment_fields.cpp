/*
 * Builds the calls column names in the main grid's column order, taking each from the field table.
 */
#include "appointment_book/appointment_fields.h"

namespace selvane {

QStringList callsGridColumns() {
  QStringList columns(static_cast<qsizetype>(kAppointmentFields.size()));
  for (const AppointmentFieldEntry& entry : kAppointmentFields)
    columns[entry.gridColumn] = QString::fromLatin1(entry.callsColumn);
  return columns;
}

}  // namespace selvane
