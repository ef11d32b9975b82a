#include "appointment_book/frmSelvane.h"

#include <QDateTime>
#include <QLocale>

#include "appointment_book/appointment_writes.h"
#include "appointment_book/frmPassword.h"
#include "appointment_book/frmPrint.h"
#include "appointment_book/frmSearch1.h"
#include "appointment_book/frmSelvane_ui.h"
#include "appointment_book/frmckforLate.h"
#include "appointment_book/invoice_counter.h"
#include "appointment_book/settings_keys.h"
#include "appointment_book/stored_password.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/application.h"
#include "platform/beep.h"
#include "platform/controls.h"
#include "platform/engine/clock.h"
#include "platform/engine/general_date.h"
#include "platform/file_jobs.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/shared_texts.h"
#include "platform/table_commands.h"
#include "platform/window_registry.h"
#include "settings_help/frmChange.h"
#include "settings_help/frmHelp.h"

namespace selvane {

namespace {

// Adding an appointment.
const QString kAddNew = QStringLiteral("&Add New");
const QString kUpdate = QStringLiteral("&Update");

// Editing and deleting.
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

// Each browse button looks at the position before it moves, so a step off
// the last (or first) row is silent and only the next one is refused.
void browse(DataSource& source, bool refused, void (Recordset::*move)()) {
  if (refused) {
    MsgBox(QStringLiteral("End OF Files"), MsgStyle::OKCancel);
    return;
  }
  (source.recordset().*move)();
}

// The late monitor.
const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");
const QString kReset = QStringLiteral("reset");
const QString kFrameCaption = QStringLiteral("Late Moniter");
const QString kWarningCaption = QStringLiteral("WARNING!");

}  // namespace

frmSelvane::frmSelvane() : Form(QStringLiteral("frmSelvane")), ui_(std::make_unique<Ui>()) {
  setupUi();
  connectHandlers();
  ui_->Timer1->start();
  ui_->Timer2->start();
  ui_->Timer3->start();
  Timer4->start();
}

frmSelvane::~frmSelvane() = default;

void frmSelvane::connectHandlers() {
  const Ui& ui = *ui_;
  connect(ui.cmdExit, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdExit_Click));
  connect(ui.cmd1Delete, &QPushButton::clicked, this, handler(this, &frmSelvane::cmd1Delete_Click));
  connect(ui.cmdNew, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdNew_Click));
  connect(ui.cmdEdit, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdEdit_Click));
  connect(ui.cmdFirst, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdFirst_Click));
  connect(ui.cmdPrevious, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdPrevious_Click));
  connect(ui.cmdNext, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdNext_Click));
  connect(ui.cmdLast, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdLast_Click));
  connect(ui.cmdMoniter, &QPushButton::clicked, this, handler(this, &frmSelvane::cmdMoniter_Click));
  connect(ui.txtSTime, &BoundLineEdit::GotFocus, this, handler(this, &frmSelvane::txtSTime_GotFocus));
  connect(DBGridCalls, &BoundGrid::RowColChange, this, handler(this, &frmSelvane::DBGridCalls_RowColChange));

  connect(ui.Timer1, &QTimer::timeout, this, handler(this, &frmSelvane::Timer1_Timer));
  connect(ui.Timer2, &QTimer::timeout, this, handler(this, &frmSelvane::Timer2_Timer));
  connect(ui.Timer3, &QTimer::timeout, this, handler(this, &frmSelvane::Timer3_Timer));
  connect(Timer4, &QTimer::timeout, this, handler(this, &frmSelvane::Timer4_Timer));

  connect(ui.mnuRefresh, &QAction::triggered, this, handler(this, &frmSelvane::mnuRefresh_Click));
  connect(ui.mnuPrint, &QAction::triggered, this, handler(this, &frmSelvane::mnuPrint_Click));
  connect(ui.mnuExit, &QAction::triggered, this, handler(this, &frmSelvane::mnuExit_Click));
  connect(ui.mnuSearchServiceCalls, &QAction::triggered, this, handler(this, &frmSelvane::mnuSearchServiceCalls_Click));
  connect(ui.mnuAppointmentHistory, &QAction::triggered, this, handler(this, &frmSelvane::mnuAppointmentHistory_Click));
  connect(ui.munuSearchCustDirectory, &QAction::triggered, this,
          handler(this, &frmSelvane::munuSearchCustDirectory_Click));
  connect(ui.mnuDeleteCurrent, &QAction::triggered, this, handler(this, &frmSelvane::mnuDeleteCurrent_Click));
  connect(ui.mnuDeleteAll, &QAction::triggered, this, handler(this, &frmSelvane::mnuDeleteAll_Click));
  connect(ui.mnuCustBase, &QAction::triggered, this, handler(this, &frmSelvane::mnuCustBase_Click));
  connect(ui.mnuCheckForOverDue, &QAction::triggered, this, handler(this, &frmSelvane::mnuCheckForOverDue_Click));
  connect(ui.mnuViewHistory, &QAction::triggered, this, handler(this, &frmSelvane::mnuViewHistory_Click));
  connect(ui.mnuSettings, &QAction::triggered, this, handler(this, &frmSelvane::mnuSettings_Click));
  connect(ui.mnuSelvaneHelp, &QAction::triggered, this, handler(this, &frmSelvane::mnuSelvaneHelp_Click));
  connect(ui.mnuReportProblems, &QAction::triggered, this, handler(this, &frmSelvane::mnuReportProblems_Click));
  connect(ui.mnuAbout, &QAction::triggered, this, handler(this, &frmSelvane::mnuAbout_Click));
}

Appointment frmSelvane::readFields() const {
  Appointment a;
  for (const AppointmentFieldEntry& entry : kAppointmentFields) a[entry.field] = ui_->field(entry.field).text();
  return a;
}

void frmSelvane::Form_Load() {
  // Every data source opens the file by itself. Touching another window's
  // data source loads that window hidden, and its own load step runs first.
  Data1->setDatabaseName(ProgramFolder::databasePath());
  dbEmpName->setDatabaseName(ProgramFolder::databasePath());
  dbCustName->setDatabaseName(ProgramFolder::databasePath());
  Forms::get<frmckforLate>().dbLate->setDatabaseName(ProgramFolder::databasePath());
  Forms::get<frmHistory>().Data1->setDatabaseName(ProgramFolder::databasePath());
  Forms::get<frmPrint>().Data1->setDatabaseName(ProgramFolder::databasePath());
  Forms::get<frmCustBase>().dbCustBase->setDatabaseName(ProgramFolder::databasePath());

  const QString moniter = loadSetting(Setting::MonitorAtStart);
  const QString password = loadSetting(Setting::Password);
  const QString backup = loadSetting(Setting::NextInvoice);

  carrier(Setting::MonitorAtStart).setText(moniter);
  carrier(Setting::NextInvoice).setText(backup);
  carrier(Setting::Password).setText(password);

  // Only the exact words count; anything else leaves the monitor as built.
  if (txtSaveMoniter->text() == QLatin1String("yes")) {
    ui_->cmdMoniter->setText(kOn);
    setLamp(kLampOn);
  } else if (txtSaveMoniter->text() == QLatin1String("no")) {
    ui_->cmdMoniter->setText(kOff);
    setLamp(kLampOff);
  }
}

void frmSelvane::Form_Activate() {
  if (ui_->cmdMoniter->text() == kOff) ui_->Timer2->stop();
}

bool frmSelvane::Form_QueryUnload() {
  exitProgram();
  return true;
}

bool frmSelvane::cyclePending() const { return ui_->cmdNew->text() == kUpdate || ui_->cmdEdit->text() == kUpdate; }

void frmSelvane::cmdExit_Click() { exitProgram(); }

void frmSelvane::mnuExit_Click() { exitProgram(); }

void frmSelvane::exitProgram() {
  std::vector<std::pair<Setting, QString>> values;
  for (const SettingKey& k : kSettingKeys) values.emplace_back(k.setting, carrier(k.setting).text());
  saveSettings(values);
  SelvaneApplication::end(0);
}

QLineEdit& frmSelvane::carrier(Setting s) const {
  const QString name = QString::fromLatin1(settingKey(s).carrier);
  for (QLineEdit* c : {txtSaveInvoice, txtSaveMoniter, txtPassword})
    if (c->objectName() == name) return *c;
  Q_UNREACHABLE();
}

void frmSelvane::mnuPrint_Click() {
  // The printout shows the whole table whatever the main grid is filtered
  // to; the print window is loaded afresh for each printout.
  frmPrint& print = Forms::get<frmPrint>();
  print.Data1->setRecordSource(QStringLiteral("select * from calls"));
  print.Data1->Refresh();
  print.PrintForm();
  print.unload();
}

void frmSelvane::mnuSearchServiceCalls_Click() {
  frmSearch1& search = Forms::show<frmSearch1>();
  search.raise();
}

void frmSelvane::mnuAppointmentHistory_Click() { Forms::show<frmHistory>(); }

void frmSelvane::munuSearchCustDirectory_Click() { Forms::show<frmCustBase>(); }

void frmSelvane::mnuCustBase_Click() { Forms::show<frmCustBase>(); }

void frmSelvane::mnuCheckForOverDue_Click() { Forms::show<frmckforLate>(); }

void frmSelvane::mnuViewHistory_Click() { Forms::show<frmHistory>(); }

void frmSelvane::mnuSettings_Click() { Forms::show<frmChange>(); }

void frmSelvane::mnuSelvaneHelp_Click() { Forms::show<frmHelp>(); }

void frmSelvane::mnuReportProblems_Click() {
  // Fixed when the program is built.
  static const QString kSupportAddress = QStringLiteral("support@selvane.example");
  MsgBox(QStringLiteral("YOU CAN REPORT ALL PROBLEMS CONCERNING SELVANE BY") + QStringLiteral(" SENDING EMAIL TO ") +
             kSupportAddress.toUpper() + QStringLiteral(". PLEASE INCLUDE") +
             QStringLiteral(" A BRIEF DESCRIPTION OF ACTION THAT CAUSED PROBLEM AND ITS RESULT."),
         MsgStyle::OKOnly);
}

void frmSelvane::mnuAbout_Click() {
  MsgBox(QStringLiteral("Selvane Scheduled Appointments\nVersion 1.0\nReleased 17 December 2026"), MsgStyle::OKOnly,
         QStringLiteral("About Selvane"));
}

void frmSelvane::Timer4_Timer() {
  // The password gate ticks once per run; stopped first so that nothing
  // below can bring the tick back.
  Timer4->stop();
  // A password an earlier version kept in clear goes out in hash form at exit.
  const QString carried = txtPassword->text();
  const bool noPassword = IsNoPassword(carried);
  // Without the memory for the hash the clear value stays as it was: the
  // gate still works, and the next start tries again.
  if (!noPassword && !IsHashForm(carried)) {
    if (const std::optional<QString> stored = TryMakeStoredPassword(carried)) txtPassword->setText(*stored);
  }
  if (!noPassword) Forms::show<frmPassword>();
}

// ---------------------------------------------------------------------------
// The two-step add cycle of the main window. Its state is the caption of
// cmdNew alone; everything it holds in between (the new calls row) lives in
// Data1, which keeps a new row apart from its view until Update, so that
// grid picks, browsing and requeries by other commands cannot disturb it.

void frmSelvane::cmdNew_Click() {
  Ui& ui = *ui_;
  if (ui.cmdNew->text() == kUpdate) {
    // Commit. The writes run one by one, without a transaction: directory
    // entry, late-monitor row, history row, appointment row.
    const Appointment a = readFields();
    const QString key = newAppointmentKey();

    ensureDirectoryEntry(*Forms::get<frmCustBase>().dbCustBase, a);
    insertOverdueRow(lateTable(), a, key);

    ui.cmdNew->setText(kAddNew);
    lockFields();

    insertHistoryRow(*Forms::get<frmHistory>().Data1, a);
    commitCallsRow(*Data1, a, key);

    DBGridCalls->setRecordSelectors(false);
    ui.cmdEdit->setEnabled(true);
    ui.cmd1Delete->setEnabled(true);
    return;
  }

  // Start.
  ui.cmdEdit->setEnabled(false);
  ui.cmd1Delete->setEnabled(false);

  for (const AppointmentFieldEntry& entry : kAppointmentFields)
    if (entry.clearedAtAddStart) ui.field(entry.field).setText(QString());

  // Runs the record source in force again: a search result or the late
  // list keeps its filter.
  Data1->setDatabaseName(ProgramFolder::databasePath());
  Data1->Refresh();

  Data1->recordset().AddNew();
  ui.cmdNew->setText(kUpdate);

  openFieldsForEntry();
  focusFirstField();

  // The number is used up here, at the start: an add the program is left
  // without still skips it, and retyping the invoice field changes nothing.
  const QString counter = txtSaveInvoice->text();
  ui.field(AppointmentField::Invoice).setText(counter);
  txtSaveInvoice->setText(InvoiceCounter::next(counter));
  // Kept at once, not only at exit: after a crash or a power cut the next
  // start must not hand out this number again.
  saveSettings({{Setting::NextInvoice, txtSaveInvoice->text()}});
}

void frmSelvane::txtSTime_GotFocus() {
  if (ui_->txtSTime->text().isEmpty()) ui_->txtSTime->setText(GeneralDate::format(Clock::now()));
}

void frmSelvane::openFieldsForEntry() {
  for (const AppointmentFieldEntry& entry : kAppointmentFields)
    if (entry.openForEntry) ui_->field(entry.field).widget()->setEnabled(true);
}

// Typing goes into the appointment being entered, from the first field of
// the tab order on, not into the grid (which takes changes in place).
void frmSelvane::focusFirstField() { ui_->field(AppointmentField::Employee).widget()->setFocus(Qt::OtherFocusReason); }

void frmSelvane::lockFields() {
  for (const AppointmentFieldEntry& entry : kAppointmentFields) ui_->field(entry.field).widget()->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The main window's edit cycle, delete current and delete all, the browse
// buttons, the record count, "&Refresh Grid" and the clock.

void frmSelvane::DBGridCalls_RowColChange() { DBGridCalls->setRecordSelectors(true); }

// Edit and delete current work on a row the user chose: the flag says a row
// was picked, and the view must still stand on a row (a browse move may have
// left it before the first or after the last).
bool frmSelvane::rowChosen() { return ConfirmRowChosen(*DBGridCalls, Data1->recordset()); }

void frmSelvane::cmdEdit_Click() {
  if (!rowChosen()) return;
  Ui& ui = *ui_;
  Recordset& rs = Data1->recordset();

  if (ui.cmdEdit->text() != kUpdate) {
    ui.cmdNew->setEnabled(false);
    ui.cmd1Delete->setEnabled(false);
    // The row is held apart from the view from here on, so that picks,
    // browsing and requeries before the commit cannot redirect the write.
    rs.Edit();
    ui.cmdEdit->setText(kUpdate);
    openFieldsForEntry();
    focusFirstField();
    return;
  }

  // The link of the row in edit, not of whatever row the view now stands
  // on. A row without one (made before the link existed, or by another
  // tool) is linked to its late-monitor row now, found by the texts it was
  // written with; a row typed into the grid in place has none to find.
  QString key = rs.field(QStringLiteral("AppointmentKey"));
  if (key.isEmpty()) {
    key = linkUnlinkedOverdueRow(lateTable(), rs.field(QStringLiteral("Time")), rs.field(QStringLiteral("Done")));
    if (!key.isEmpty()) rs.setField(QStringLiteral("AppointmentKey"), key);
  }
  if (!key.isEmpty()) updateOverdueRow(lateTable(), readFields(), key);
  rs.Update();
  ui.cmdEdit->setText(kEditCaption);
  ui.cmdNew->setEnabled(true);
  ui.cmd1Delete->setEnabled(true);
  DBGridCalls->setRecordSelectors(false);
  lockFields();
}

void frmSelvane::cmd1Delete_Click() { deleteCurrent(); }

void frmSelvane::mnuDeleteCurrent_Click() { deleteCurrent(); }

void frmSelvane::deleteCurrent() {
  // The button is disabled during a cycle but the menu entry is not: a
  // delete now could remove the very row held for the commit.
  if (cyclePending()) return;
  if (!rowChosen()) return;
  Recordset& rs = Data1->recordset();

  QString key = rs.field(QStringLiteral("AppointmentKey"));
  if (key.isEmpty())
    key = linkUnlinkedOverdueRow(lateTable(), rs.field(QStringLiteral("Time")), rs.field(QStringLiteral("Done")));
  if (!key.isEmpty()) deleteOverdueRow(lateTable(), key);

  for (const AppointmentFieldEntry& entry : kAppointmentFields)
    if (entry.clearedAtDelete) ui_->field(entry.field).setText(QString());
  DBGridCalls->setRecordSelectors(false);

  rs.Delete();
  rs.MovePrevious();
  dbEmpName->Refresh();
}

void frmSelvane::mnuDeleteAll_Click() {
  // Emptying calls would take the pending new or edited row with it.
  if (cyclePending()) return;
  // The late monitor's rows go with the appointments they watch.
  if (!ConfirmDeleteAll(Data1->recordset())) return;
  deleteAllAppointments(*Data1);
  deleteAllOverdueRows(lateTable());
}

void frmSelvane::cmdFirst_Click() { browse(*Data1, Data1->recordset().BOF(), &Recordset::MoveFirst); }

void frmSelvane::cmdPrevious_Click() { browse(*Data1, Data1->recordset().BOF(), &Recordset::MovePrevious); }

void frmSelvane::cmdNext_Click() { browse(*Data1, Data1->recordset().atEOF(), &Recordset::MoveNext); }

void frmSelvane::cmdLast_Click() { browse(*Data1, Data1->recordset().atEOF(), &Recordset::MoveLast); }

void frmSelvane::Timer3_Timer() { ui_->txtRecCount->setText(QString::number(Data1->recordset().RecordCount())); }

void frmSelvane::mnuRefresh_Click() {
  // A pending add is shown from the view it began on; a pending edit is held
  // apart and survives the requery.
  if (ui_->cmdNew->text() == kUpdate) return;
  Data1->Refresh();
}

void frmSelvane::Timer1_Timer() {
  ui_->picTime->setFittedText(clockTimeText(Clock::now().time()));
  ui_->picDate->setFittedText(clockDateText(Clock::now().date()));
}

// ---------------------------------------------------------------------------
// The late monitor keeps no state of its own: its look (button caption, lamp
// colour, frame caption) is its state, and the button's caption decides what
// a click does.

void frmSelvane::Timer2_Timer() {
  // A tick before the first activation finds the button "off": the timer
  // stops here, yet this one check still runs.
  if (ui_->cmdMoniter->text() == kOff) ui_->Timer2->stop();

  // The check reads a date from every late-monitor row: it is answered off
  // the event loop, of the file and the clock as they stand at this tick.
  askForLateAppointments(lateTable(), this, [this](bool late) {
    if (late) showLateWarning();  // never clears a warning already shown
  });
}

void frmSelvane::showLateWarning() {
  setLamp(kLampWarning);
  ui_->frameMoniter->setTitle(kWarningCaption);
  ui_->cmdMoniter->setText(kReset);
  Beep::sound();
}

void frmSelvane::cmdMoniter_Click() {
  // The last tick came before this click: its warning, if any, first.
  FileJobs::finishJobsOf(this);
  const QString caption = ui_->cmdMoniter->text();
  if (caption == kOn) {
    setLamp(kLampOff);
    ui_->cmdMoniter->setText(kOff);
    ui_->frameMoniter->setTitle(kFrameCaption);
    ui_->Timer2->stop();
    return;
  }
  setLamp(kLampOn);
  ui_->cmdMoniter->setText(kOn);
  ui_->frameMoniter->setTitle(kFrameCaption);
  // Switching on starts the minute afresh, so the first check comes a full
  // minute after the click; "reset" leaves the timer's rhythm alone.
  if (caption == kOff) ui_->Timer2->start();
}

// The lamp's colour value is also kept as its BackColor property, which
// reads back exactly as set.
void frmSelvane::setLamp(int colour) {
  setBackColour(ui_->txtMoniter, colour);
  ui_->txtMoniter->setProperty("BackColor", colour);
}

}  // namespace selvane
