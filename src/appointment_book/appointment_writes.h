#pragma once
#include <QString>

#include "appointment_book/appointment_fields.h"

namespace selvane {

class DataSource;

// What the appointment book writes besides the calls view's own bound
// fields: the directory entry, the late monitor's rows, the history row and
// the committed calls row. Each step writes through the data sources it is
// given and runs at once, without a transaction.

// Makes sure the directory has an entry of the appointment's customer; an
// entry whose name differs only in case counts as the same customer. The
// directory's data source is left on the lookup.
void ensureDirectoryEntry(DataSource& directory, const Appointment& a);

// The late monitor's row for a new appointment, tied to it by its key.
void insertOverdueRow(DataSource& late, const Appointment& a, const QString& key);
// Carries an edited appointment's time and done mark to its late-monitor row.
void updateOverdueRow(DataSource& late, const Appointment& a, const QString& key);
// Removes the late-monitor row of a deleted appointment.
void deleteOverdueRow(DataSource& late, const QString& when, const QString& key);
// Empties the late monitor's table.
void deleteAllOverdueRows(DataSource& late);
// Points the late monitor's data source at every row whose time has passed
// and that is not done; true when there is at least one.
bool findLateAppointments(DataSource& late);

// Empties calls, whatever view the data source shows.
void deleteAllAppointments(DataSource& calls);

// Appends the history row: the appointment's texts and nothing else.
void insertHistoryRow(DataSource& history, const Appointment& a);

// Commits the new calls row with exactly the appointment's texts and its
// key; empty fields are stored as empty texts, not left without a value.
void commitCallsRow(DataSource& calls, const Appointment& a, const QString& key);

}  // namespace selvane
