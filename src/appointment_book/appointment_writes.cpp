#include "appointment_book/appointment_writes.h"

#include <QUuid>

#include "platform/data_source.h"
#include "platform/program_folder.h"

namespace selvane {

namespace {

// Every late-monitor row whose time has passed and that is not done; the
// engine compares `when` as a point in time and 'no' in any letter case.
const QString kLateQuery = QStringLiteral("Select * From overdue Where when < Now () and done = 'no';");

}  // namespace

// The late monitor's data source is read by the minute check alone, which
// asks only whether its view holds a row. Listing the late rows reads a
// date from every row of the table, so after a write its view is listed
// only when something reads it, and the check stops at the first late row.

void ensureDirectoryEntry(DataSource& directory, const Appointment& a) {
  directory.setDatabaseName(ProgramFolder::databasePath());
  directory.setRecordSource(QStringLiteral("Select * From custbase Where name = ?"), {a[AppointmentField::Customer]});
  directory.Refresh();
  if (directory.recordset().RecordCount() >= 1) return;
  directory.Execute(QStringLiteral("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)"),
                    {a[AppointmentField::Customer], a[AppointmentField::Phone], a[AppointmentField::Address]});
  directory.Refresh();
}

void insertOverdueRow(DataSource& late, const Appointment& a, const QString& key) {
  late.Execute(QStringLiteral("INSERT INTO overdue (when, done, timetaken, AppointmentKey) VALUES (?, ?, ?, ?)"),
               {a[AppointmentField::Time], a[AppointmentField::Done], a[AppointmentField::TimeTaken], key});
  late.refreshForLater();
}

QString newAppointmentKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The link alone finds the row: the appointment's time or time taken may
// have been changed in the grid since its late-monitor row was written.
// The key is our own generated text, so it is matched with IN: that keeps
// the column's own collation, which the link's index serves, where '='
// would take the case-blind comparison of the dialect and read every row.
void updateOverdueRow(DataSource& late, const Appointment& a, const QString& key) {
  late.Execute(QStringLiteral("UPDATE Overdue SET when = ? WHERE AppointmentKey IN (?)"),
               {a[AppointmentField::Time], key});
  late.Execute(QStringLiteral("UPDATE Overdue SET Done = ? WHERE AppointmentKey IN (?)"),
               {a[AppointmentField::Done], key});
  late.refreshForLater();
}

void deleteOverdueRow(DataSource& late, const QString& key) {
  late.Execute(QStringLiteral("DELETE FROM Overdue WHERE AppointmentKey IN (?)"), {key});
  late.refreshForLater();
}

QString linkUnlinkedOverdueRow(DataSource& late, const QString& when, const QString& done) {
  const QString source = late.RecordSource();
  const engine::Params params = late.RecordSourceParams();
  // "In ('')" keeps the link column's own collation, as above: both kinds
  // of row without a link are then found through its index.
  late.setRecordSource(QStringLiteral("Select * From overdue Where (AppointmentKey Is Null Or AppointmentKey In ('')) "
                                      "And when = ? And done = ?"),
                       {when, done});
  late.Refresh();
  QString key;
  Recordset& rows = late.recordset();
  if (rows.hasCurrentRow()) {
    key = newAppointmentKey();
    rows.Edit();
    rows.setField(QStringLiteral("AppointmentKey"), key);
    rows.Update();
  }
  late.setRecordSource(source, params);
  late.refreshForLater();
  return key;
}

void deleteAllOverdueRows(DataSource& late) {
  late.Execute(QStringLiteral("DELETE* From overdue;"));
  late.refreshForLater();
}

namespace {

void pointAtLateRows(DataSource& late) {
  late.setRecordSource(kLateQuery);
  late.refreshForLater();
}

}  // namespace

bool findLateAppointments(DataSource& late) {
  pointAtLateRows(late);
  return late.viewHoldsRows();
}

void askForLateAppointments(DataSource& late, QObject* asker, std::function<void(bool)> answered) {
  pointAtLateRows(late);
  late.askViewHoldsRows(asker, std::move(answered));
}

void deleteAllAppointments(DataSource& calls) {
  calls.Execute(QStringLiteral("DELETE * From calls;"));
  calls.Refresh();
}

void insertHistoryRow(DataSource& history, const Appointment& a) {
  Recordset& rows = history.recordset();
  rows.AddNew();
  for (const AppointmentFieldEntry& entry : kAppointmentFields)
    if (entry.historyColumn) rows.setField(QString::fromLatin1(entry.historyColumn), a[entry.field]);
  rows.Update();
}

void commitCallsRow(DataSource& calls, const Appointment& a, const QString& key) {
  Recordset& rows = calls.recordset();
  // Nothing else ends a pending add, but should the row have been dropped,
  // the typed appointment is still stored rather than silently lost.
  if (!rows.addPending()) rows.AddNew();
  for (const AppointmentFieldEntry& entry : kAppointmentFields)
    rows.setField(QString::fromLatin1(entry.callsColumn), a[entry.field]);
  rows.setField(QStringLiteral("AppointmentKey"), key);
  rows.Update();
}

}  // namespace selvane
