#pragma once
#include <QObject>
#include <QString>
#include <functional>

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
// A new link between an appointment and its late-monitor row.
QString newAppointmentKey();
// Carries an edited appointment's time and done mark to its late-monitor
// row, found by the link alone.
void updateOverdueRow(DataSource& late, const Appointment& a, const QString& key);
// Removes the late-monitor row of a deleted appointment, found by the link.
void deleteOverdueRow(DataSource& late, const QString& key);
// An appointment without a link (made before the link existed, or by
// another tool) finds its late-monitor row by the texts that row was
// written with: its time and its done mark, among the rows without a link.
// The first such row gets a new link, which is returned ("" when none is
// found); the caller gives the appointment the same link. The data
// source's record source is put back as it was.
QString linkUnlinkedOverdueRow(DataSource& late, const QString& when, const QString& done);
// Empties the late monitor's table.
void deleteAllOverdueRows(DataSource& late);
// Points the late monitor's data source at every row whose time has passed
// and that is not done; true when there is at least one.
bool findLateAppointments(DataSource& late);
// The same, with the answer given to `answered` for `asker` once it is in,
// while the event loop goes on (after the answers to its earlier questions).
void askForLateAppointments(DataSource& late, QObject* asker, std::function<void(bool)> answered);

// Empties calls, whatever view the data source shows.
void deleteAllAppointments(DataSource& calls);

// Appends the history row: the appointment's texts and nothing else.
void insertHistoryRow(DataSource& history, const Appointment& a);

// Commits the new calls row with exactly the appointment's texts and its
// key; empty fields are stored as empty texts, not left without a value.
void commitCallsRow(DataSource& calls, const Appointment& a, const QString& key);

}  // namespace selvane
