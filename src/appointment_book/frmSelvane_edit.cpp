// The main window's edit cycle, delete current and delete all, the browse
// buttons, the record count, "&Refresh Grid" and the clock.
#include <QDateTime>
#include <QLocale>
#include <initializer_list>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/window_registry.h"

namespace selvane {

namespace {

const QString kUpdateCaption = QStringLiteral("&Update");
const QString kEditCaption = QStringLiteral("&Edit");

// "h:mm:ss am/pm": the hour 1 to 12 without a leading zero and a lower-case
// half-day mark, whatever the locale says about either.
QString clockTimeText(const QTime& t) {
  const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  return QStringLiteral("%1:%2:%3 %4")
      .arg(hour12)
      .arg(t.minute(), 2, 10, QLatin1Char('0'))
      .arg(t.second(), 2, 10, QLatin1Char('0'))
      .arg(t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// "dddd, mmmm dd, yyyy" with the names of the user's locale.
QString clockDateText(const QDate& d) { return QLocale().toString(d, QStringLiteral("dddd, MMMM dd, yyyy")); }

// The late-monitor mirror lives on the late-check window; touching it loads
// that window hidden when it is not loaded yet.
DataSource& lateTable() { return *Forms::get<frmckforLate>().dbLate; }

// Edit and delete current work on a row the user chose: the flag says a row
// was picked, and the view must still stand on a row (a browse move may have
// left it before the first or after the last).
bool rowChosen(frmSelvane& w) {
  if (w.DBGridCalls->RecordSelectors() && w.Data1->recordset().hasCurrentRow()) return true;
  MsgBox(QStringLiteral("Select Record"), 0);
  return false;
}

// Each browse button looks at the position before it moves, so a step off
// the last (or first) row is silent and only the next one is refused.
void browse(DataSource& source, bool refused, void (Recordset::*move)()) {
  if (refused) {
    MsgBox(QStringLiteral("End OF Files"), 1);
    return;
  }
  (source.recordset().*move)();
}

}  // namespace

void frmSelvane::DBGridCalls_RowColChange() { DBGridCalls->setRecordSelectors(true); }

void frmSelvane::cmdEdit_Click() {
  if (!rowChosen(*this)) return;
  Recordset& rs = Data1->recordset();

  if (cmdEdit->text() != kUpdateCaption) {
    cmdNew->setEnabled(false);
    cmd1Delete->setEnabled(false);
    // The row is held apart from the view from here on, so that picks,
    // browsing and requeries before the commit cannot redirect the write.
    rs.Edit();
    cmdEdit->setText(kUpdateCaption);
    for (QWidget* field : std::initializer_list<QWidget*>{DBCEmployee, txtSTime, cbSchedDay, DBCCustomerName,
                                                         txtAddress, txtPhone, txtComments, txtInvoice, cbDone})
      field->setEnabled(true);
    return;
  }

  // The key of the row in edit, not of whatever row the view now stands on.
  // A row typed into the grid in place has no key and so no late-monitor row;
  // an empty key must not reach rows that carry none either.
  const QString key = rs.field(QStringLiteral("AppointmentKey"));
  if (!key.isEmpty()) {
    DataSource& late = lateTable();
    late.Execute(QStringLiteral("UPDATE Overdue SET when = ? WHERE timetaken = ? AND AppointmentKey = ?"),
                 {txtSTime->text(), txtTimeTaken->text(), key});
    late.Execute(QStringLiteral("UPDATE Overdue SET Done = ? WHERE timetaken = ? AND AppointmentKey = ?"),
                 {cbDone->text(), txtTimeTaken->text(), key});
    late.Refresh();
  }
  rs.Update();
  cmdEdit->setText(kEditCaption);
  cmdNew->setEnabled(true);
  cmd1Delete->setEnabled(true);
  DBGridCalls->setRecordSelectors(false);
  for (QWidget* field : std::initializer_list<QWidget*>{txtInvoice, cbDone, DBCEmployee, txtTimeTaken, txtSTime,
                                                       cbSchedDay, DBCCustomerName, txtAddress, txtPhone,
                                                       txtComments})
    field->setEnabled(false);
}

void frmSelvane::cmd1Delete_Click() { deleteCurrent(); }

void frmSelvane::mnuDeleteCurrent_Click() { deleteCurrent(); }

void frmSelvane::deleteCurrent() {
  // The button is disabled during a cycle but the menu entry is not: a
  // delete now could remove the very row held for the commit.
  if (cyclePending()) return;
  if (!rowChosen(*this)) return;
  Recordset& rs = Data1->recordset();

  const QString key = rs.field(QStringLiteral("AppointmentKey"));
  if (!key.isEmpty()) {
    DataSource& late = lateTable();
    late.Execute(QStringLiteral("DELETE FROM Overdue WHERE when = ? AND AppointmentKey = ?"), {txtSTime->text(), key});
    late.Refresh();
  }

  DBCEmployee->setText(QString());
  txtTimeTaken->setText(QString());
  txtSTime->setText(QString());
  cbSchedDay->setText(QString());
  DBCCustomerName->setText(QString());
  txtAddress->setText(QString());
  txtPhone->setText(QString());
  txtComments->setText(QString());
  DBGridCalls->setRecordSelectors(false);

  rs.Delete();
  rs.MovePrevious();
  dbEmpName->Refresh();
}

void frmSelvane::mnuDeleteAll_Click() {
  // Emptying calls would take the pending new or edited row with it.
  if (cyclePending()) return;
  const Recordset& rs = Data1->recordset();
  if (rs.BOF() && rs.atEOF()) {
    MsgBox(QStringLiteral("There Are No Records On File"), 1);
    return;
  }
  if (MsgBox(QStringLiteral("Delete All Records?"), 4) != MsgAnswer::Yes) return;

  // The test above looked at the view in force, which may be a search
  // result; the statements empty the whole tables all the same.
  Data1->Execute(QStringLiteral("DELETE * From calls;"));
  Data1->Refresh();
  DataSource& late = lateTable();
  late.Execute(QStringLiteral("DELETE* From overdue;"));
  late.Refresh();
}

void frmSelvane::cmdFirst_Click() { browse(*Data1, Data1->recordset().BOF(), &Recordset::MoveFirst); }

void frmSelvane::cmdPrevious_Click() { browse(*Data1, Data1->recordset().BOF(), &Recordset::MovePrevious); }

void frmSelvane::cmdNext_Click() { browse(*Data1, Data1->recordset().atEOF(), &Recordset::MoveNext); }

void frmSelvane::cmdLast_Click() { browse(*Data1, Data1->recordset().atEOF(), &Recordset::MoveLast); }

void frmSelvane::Timer3_Timer() { txtRecCount->setText(QString::number(Data1->recordset().RecordCount())); }

void frmSelvane::mnuRefresh_Click() {
  // A pending add is shown from the view it began on; a pending edit is held
  // apart and survives the requery.
  if (cmdNew->text() == kUpdateCaption) return;
  Data1->Refresh();
}

void frmSelvane::Timer1_Timer() {
  picTime->setText(clockTimeText(Clock::now().time()));
  picDate->setText(clockDateText(Clock::now().date()));
}

}  // namespace selvane
