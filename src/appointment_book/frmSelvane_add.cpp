#include <QUuid>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "appointment_book/invoice_counter.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/clock.h"
#include "platform/general_date.h"
#include "platform/program_folder.h"
#include "platform/window_registry.h"

// The two-step add cycle of the main window. Its state is the caption of
// cmdNew alone; everything it holds in between (the new calls row) lives in
// Data1, which keeps a new row apart from its view until Update, so that
// grid picks, browsing and requeries by other commands cannot disturb it.

namespace selvane {

namespace {

const QString kAddNew = QStringLiteral("&Add New");
const QString kUpdate = QStringLiteral("&Update");

// The appointment as the fields show it when the add is committed. The
// history row is made of these texts and nothing else, so it needs no state
// of its own while the add is pending: whatever the history window does in
// between cannot reach it.
struct Appointment {
  QString employee;
  QString day;
  QString time;
  QString customer;
  QString address;
  QString phone;
  QString comments;
  QString invoice;
  QString done;
  QString timeTaken;

  static Appointment fromFields(const frmSelvane& f) {
    return {f.DBCEmployee->text(), f.cbSchedDay->text(),  f.txtSTime->text(),
            f.DBCCustomerName->text(), f.txtAddress->text(), f.txtPhone->text(),
            f.txtComments->text(), f.txtInvoice->text(),  f.cbDone->text(),
            f.txtTimeTaken->text()};
  }
};

// Makes sure the directory has an entry of this name; an entry whose name
// differs only in case counts as the same customer. The directory's data
// source is left on the lookup.
void ensureDirectoryEntry(const Appointment& a) {
  DataSource* dir = Forms::get<frmCustBase>().dbCustBase;
  dir->setDatabaseName(ProgramFolder::databasePath());
  dir->setRecordSource(QStringLiteral("Select * From custbase Where name = ?"), {a.customer});
  dir->Refresh();
  if (dir->recordset().RecordCount() >= 1) return;
  dir->Execute(QStringLiteral("INSERT INTO custbase (name, phone, address) VALUES (?, ?, ?)"),
               {a.customer, a.phone, a.address});
  dir->Refresh();
}

// The late monitor's row for the appointment, tied to it by its key.
void insertOverdueRow(const Appointment& a, const QString& key) {
  DataSource* late = Forms::get<frmckforLate>().dbLate;
  late->Execute(
      QStringLiteral("INSERT INTO overdue (when, done, timetaken, AppointmentKey) VALUES (?, ?, ?, ?)"),
      {a.time, a.done, a.timeTaken, key});
  late->Refresh();
}

void insertHistoryRow(const Appointment& a) {
  Recordset& history = Forms::get<frmHistory>().Data1->recordset();
  history.AddNew();
  history.setField(QStringLiteral("Employee"), a.employee);
  history.setField(QStringLiteral("Time_Taken"), a.timeTaken);
  history.setField(QStringLiteral("time"), a.time);
  history.setField(QStringLiteral("day"), a.day);
  history.setField(QStringLiteral("Customer Name"), a.customer);
  history.setField(QStringLiteral("Address"), a.address);
  history.setField(QStringLiteral("Phone"), a.phone);
  history.setField(QStringLiteral("Comments"), a.comments);
  history.setField(QStringLiteral("Invoice"), a.invoice);
  history.Update();
}

// Commits the new calls row with exactly the texts the history row got;
// empty fields are stored as empty texts, not left without a value.
void commitCallsRow(Recordset& calls, const Appointment& a, const QString& key) {
  // Nothing else ends a pending add, but should the row have been dropped,
  // the typed appointment is still stored rather than silently lost.
  if (!calls.addPending()) calls.AddNew();
  calls.setField(QStringLiteral("Day"), a.day);
  calls.setField(QStringLiteral("Time"), a.time);
  calls.setField(QStringLiteral("Employee"), a.employee);
  calls.setField(QStringLiteral("Customer Name"), a.customer);
  calls.setField(QStringLiteral("Address"), a.address);
  calls.setField(QStringLiteral("Phone"), a.phone);
  calls.setField(QStringLiteral("Comments"), a.comments);
  calls.setField(QStringLiteral("Time_Taken"), a.timeTaken);
  calls.setField(QStringLiteral("Invoice"), a.invoice);
  calls.setField(QStringLiteral("Done"), a.done);
  calls.setField(QStringLiteral("AppointmentKey"), key);
  calls.Update();
}

}  // namespace

void frmSelvane::cmdNew_Click() {
  if (cmdNew->text() == kUpdate) {
    // Commit. The writes run one by one, without a transaction: directory
    // entry, late-monitor row, history row, appointment row.
    const Appointment a = Appointment::fromFields(*this);
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);

    ensureDirectoryEntry(a);
    insertOverdueRow(a, key);

    cmdNew->setText(kAddNew);
    for (QWidget* w : std::initializer_list<QWidget*>{txtInvoice, cbDone, DBCEmployee, txtTimeTaken,
                                                      txtSTime, cbSchedDay, DBCCustomerName,
                                                      txtAddress, txtPhone, txtComments})
      w->setEnabled(false);

    insertHistoryRow(a);
    commitCallsRow(Data1->recordset(), a, key);

    DBGridCalls->setRecordSelectors(false);
    cmdEdit->setEnabled(true);
    cmd1Delete->setEnabled(true);
    return;
  }

  // Start.
  cmdEdit->setEnabled(false);
  cmd1Delete->setEnabled(false);

  DBCEmployee->setText(QString());
  txtTimeTaken->setText(QString());
  txtSTime->setText(QString());
  cbSchedDay->setText(QString());
  DBCCustomerName->setText(QString());
  txtAddress->setText(QString());
  txtPhone->setText(QString());
  txtComments->setText(QString());
  txtInvoice->setText(QString());

  // Runs the record source in force again: a search result or the late
  // list keeps its filter.
  Data1->setDatabaseName(ProgramFolder::databasePath());
  Data1->Refresh();

  Data1->recordset().AddNew();
  cmdNew->setText(kUpdate);

  // The time-taken box stays locked: no step of the program writes it.
  for (QWidget* w : std::initializer_list<QWidget*>{DBCEmployee, txtSTime, cbSchedDay,
                                                    DBCCustomerName, txtAddress, txtPhone,
                                                    txtComments, txtInvoice, cbDone})
    w->setEnabled(true);

  // The number is used up here, at the start: an add the program is left
  // without still skips it, and retyping the invoice field changes nothing.
  const QString counter = txtSaveInvoice->text();
  txtInvoice->setText(counter);
  txtSaveInvoice->setText(InvoiceCounter::next(counter));
}

void frmSelvane::txtSTime_GotFocus() {
  if (txtSTime->text().isEmpty()) txtSTime->setText(GeneralDate::format(Clock::now()));
}

}  // namespace selvane
