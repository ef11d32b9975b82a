#include "appointment_book/frmSelvane.h"

#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLocale>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QUuid>
#include <algorithm>
#include <initializer_list>

#include "appointment_book/frmPassword.h"
#include "appointment_book/frmPrint.h"
#include "appointment_book/frmSearch1.h"
#include "appointment_book/frmckforLate.h"
#include "appointment_book/invoice_counter.h"
#include "appointment_book/stored_password.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/application.h"
#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/general_date.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "settings_help/frmChange.h"
#include "settings_help/frmHelp.h"

static void initMainAssets() { Q_INIT_RESOURCE(assets); }

namespace selvane {

namespace {

constexpr int kLightGrey = 0xC0C0C0;
constexpr int kBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kGreen = 0x00FF00;
constexpr int kClockBack = 0xFFFF80;
constexpr int kCountText = 0x80FFFF;

QFont boldFont() { return msSansSerif(8.25, true); }
QFont regularFont() { return msSansSerif(8.25, false); }

// An entry field keeps its white back while disabled, with grey text that
// still reads well on it.
void setFieldColours(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, colourValue(kWhite));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x60, 0x60, 0x60));
  w->setPalette(p);
}

// Keeps a line as wide as its parent: the blue line runs along the whole
// top edge of the client area, however wide the window is.
class SpanParentWidth : public QObject {
 public:
  SpanParentWidth(QWidget* line) : QObject(line), line_(line) { line->parentWidget()->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize)
      line_->resize(static_cast<QWidget*>(watched)->width(), line_->height());
    return false;
  }

 private:
  QWidget* line_;
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                  const QFont& font) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QLatin1String(name));
  l->setFont(font);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The font standing in for MS Sans Serif may run wider: a caption grows
  // its label to the right rather than lose its last letters.
  const QFontMetrics metrics(font);
  l->setGeometry(place.x(), place.y(), std::max(place.width(), metrics.horizontalAdvance(caption) + 1),
                 std::max(place.height(), metrics.height()));
  return l;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                        const QFont& font) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setFont(font);
  b->setGeometry(place);
  return b;
}

QTimer* makeTimer(QObject* parent, const char* name, int interval) {
  auto* t = new QTimer(parent);
  t->setObjectName(QLatin1String(name));
  t->setInterval(interval);
  return t;
}

QLineEdit* makeCarrier(QWidget* parent, const char* name) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(QLatin1String(name));
  t->hide();
  return t;
}

QAction* addEntry(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  return a;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* m = bar->addMenu(caption);
  m->setObjectName(QLatin1String(name));
  return m;
}

// Adding an appointment.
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

// The late monitor.
// Every late-monitor row whose time has passed and that is not done; the
// engine compares `when` as a point in time and 'no' in any letter case.
const QString kLateQuery = QStringLiteral("Select * From overdue Where when < Now () and done = 'no';");

const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");
const QString kReset = QStringLiteral("reset");
const QString kFrameCaption = QStringLiteral("Late Moniter");
const QString kWarningCaption = QStringLiteral("WARNING!");

constexpr int kRed = 0x0000FF;

}  // namespace

frmSelvane::frmSelvane() : Form(QStringLiteral("frmSelvane")) {
  initMainAssets();
  setWindowTitle(QStringLiteral("Selvane Scheduled Appointments"));
  setFont(regularFont());
  openMaximized();

  QWidget* client = makeClientArea();
  setBackColour(client, kLightGrey);

  // --- data sources first: the bound controls below need them ---
  Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("calls"), this);
  dbEmpName = new DataSource(QStringLiteral("dbEmpName"), QStringLiteral("EmployeeNames"), this);
  dbCustName = new DataSource(QStringLiteral("dbCustName"), QStringLiteral("CustomerName"), this);

  Line1 = makeLine(client, QStringLiteral("Line1"), kBlue, QRect(0, 0, client->width(), 3));
  new SpanParentWidth(Line1);

  // --- the record count and the clock ---
  Label1 = makeLabel(client, "Label1", QStringLiteral("Record Count"), twipsRect(120, 120, 1215, 255), regularFont());
  txtRecCount = new QLineEdit(client);
  txtRecCount->setObjectName(QStringLiteral("txtRecCount"));
  txtRecCount->setGeometry(twipsRect(120, 330, 975, 285));
  txtRecCount->setAlignment(Qt::AlignCenter);
  txtRecCount->setFont(msSansSerif(8.25, true, true));
  setFieldColours(txtRecCount);
  {
    QPalette p = txtRecCount->palette();
    p.setColor(QPalette::Active, QPalette::Text, colourValue(kCountText));
    p.setColor(QPalette::Inactive, QPalette::Text, colourValue(kCountText));
    txtRecCount->setPalette(p);
  }
  txtRecCount->setEnabled(false);

  lblPresentTime = makeLabel(client, "lblPresentTime", QStringLiteral("Present Time:"), twipsRect(2040, 120, 1215, 255), boldFont());
  picTime = makeLabel(client, "picTime", QString(), twipsRect(2040, 360, 1215, 255), boldFont());
  setBackColour(picTime, kClockBack);
  lblPresentDate = makeLabel(client, "lblPresentDate", QStringLiteral("Present Date:"), twipsRect(4920, 120, 1215, 255), boldFont());
  picDate = makeLabel(client, "picDate", QString(), twipsRect(4200, 360, 2655, 255), boldFont());
  setBackColour(picDate, kClockBack);

  // --- the grid of appointments ---
  DBGridCalls = new BoundGrid(QStringLiteral("DBGridCalls"), client);
  DBGridCalls->setGeometry(twipsRect(120, 840, 9375, 2415));
  DBGridCalls->bind(Data1, {QStringLiteral("Day"), QStringLiteral("Time"), QStringLiteral("Employee"),
                            QStringLiteral("Customer Name"), QStringLiteral("Address"), QStringLiteral("Phone"),
                            QStringLiteral("Comments"), QStringLiteral("Time_Taken"), QStringLiteral("Invoice"),
                            QStringLiteral("Done")});
  DBGridCalls->setCaption(QStringLiteral("All  Presently  Scheduled  Appointments"));
  DBGridCalls->setBackColor(kWhite);
  DBGridCalls->setCellFont(boldFont());
  DBGridCalls->setHeaderFont(regularFont());
  DBGridCalls->setAllowAddNew(true);
  DBGridCalls->setAllowUpdate(true);
  DBGridCalls->setAllowDelete(true);
  DBGridCalls->setRecordSelectors(false);

  // --- the late monitor's switch and lamp ---
  frameMoniter = new QGroupBox(QStringLiteral("Late Moniter"), client);
  frameMoniter->setObjectName(QStringLiteral("frameMoniter"));
  frameMoniter->setFont(regularFont());
  frameMoniter->setGeometry(twipsRect(360, 3360, 1215, 615));
  cmdMoniter = makeButton(frameMoniter, "cmdMoniter", QStringLiteral("off"), twipsRect(600, 240, 495, 255), regularFont());
  txtMoniter = new QLineEdit(frameMoniter);
  txtMoniter->setObjectName(QStringLiteral("txtMoniter"));
  txtMoniter->setGeometry(twipsRect(240, 240, 255, 285));
  txtMoniter->setReadOnly(true);
  txtMoniter->setFocusPolicy(Qt::NoFocus);
  setLamp(kBlack);

  // --- browsing ---
  frameBrowseRecords = new QGroupBox(QStringLiteral("Browse Records"), client);
  frameBrowseRecords->setObjectName(QStringLiteral("frameBrowseRecords"));
  frameBrowseRecords->setFont(regularFont());
  frameBrowseRecords->setGeometry(twipsRect(2520, 3360, 3975, 615));
  cmdFirst = makeButton(client, "cmdFirst", QStringLiteral("<< &First"), twipsRect(2760, 3600, 855, 255), boldFont());
  cmdPrevious = makeButton(client, "cmdPrevious", QStringLiteral("< &Back"), twipsRect(3600, 3600, 855, 255), boldFont());
  cmdNext = makeButton(client, "cmdNext", QStringLiteral("&Next >"), twipsRect(4680, 3600, 855, 255), boldFont());
  cmdLast = makeButton(client, "cmdLast", QStringLiteral("&Last >>"), twipsRect(5520, 3600, 855, 255), boldFont());

  // --- the fields of the current appointment, all bound to Data1 ---
  lblInvoice = makeLabel(client, "lblInvoice", QStringLiteral("Invoice # :"), twipsRect(7560, 3480, 1095, 255), boldFont());
  txtInvoice = new BoundLineEdit(QStringLiteral("txtInvoice"), client);
  txtInvoice->setGeometry(twipsRect(6960, 3720, 2175, 285));
  txtInvoice->setMaxLength(23);
  txtInvoice->setText(QStringLiteral("1"));
  txtInvoice->bindTo(Data1, QStringLiteral("Invoice"));

  lblEmployee = makeLabel(client, "lblEmployee", QStringLiteral("Employee:"), twipsRect(480, 4080, 975, 195), boldFont());
  DBCEmployee = new BoundCombo(QStringLiteral("DBCEmployee"), client);
  DBCEmployee->setGeometry(twipsRect(120, 4320, 1695, 315));
  DBCEmployee->setRowSource(dbEmpName, QStringLiteral("Employee"));
  DBCEmployee->bindTo(Data1, QStringLiteral("Employee"));

  lblSDay = makeLabel(client, "lblSDay", QStringLiteral("Scheduled Day:"), twipsRect(2400, 4080, 1455, 255), boldFont());
  cbSchedDay = new BoundCombo(QStringLiteral("cbSchedDay"), client);
  cbSchedDay->setGeometry(twipsRect(2280, 4320, 1695, 315));
  cbSchedDay->addItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wensday"),
                        QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                        QStringLiteral("Sunday")});
  cbSchedDay->bindTo(Data1, QStringLiteral("Day"));

  lblCustomerName = makeLabel(client, "lblCustomerName", QStringLiteral("Customer Name:"), twipsRect(4680, 4080, 1575, 255), boldFont());
  DBCCustomerName = new BoundCombo(QStringLiteral("DBCCustomerName"), client);
  DBCCustomerName->setGeometry(twipsRect(4440, 4320, 2055, 315));
  DBCCustomerName->setRowSource(dbCustName, QStringLiteral("Name"));
  DBCCustomerName->bindTo(Data1, QStringLiteral("Customer Name"));

  lblPhone = makeLabel(client, "lblPhone", QStringLiteral("Phone:"), twipsRect(7680, 4080, 615, 255), boldFont());
  txtPhone = new BoundLineEdit(QStringLiteral("txtPhone"), client);
  txtPhone->setGeometry(twipsRect(6960, 4320, 2175, 285));
  txtPhone->bindTo(Data1, QStringLiteral("Phone"));

  lblDone = makeLabel(client, "lblDone", QStringLiteral("Done :"), twipsRect(600, 4680, 615, 255), boldFont());
  cbDone = new BoundCombo(QStringLiteral("cbDone"), client);
  cbDone->setGeometry(twipsRect(120, 4920, 1695, 315));
  cbDone->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
  cbDone->bindTo(Data1, QStringLiteral("Done"));

  lblSTime = makeLabel(client, "lblSTime", QStringLiteral("Scheduled Time:"), twipsRect(2280, 4680, 1575, 255), boldFont());
  txtSTime = new BoundLineEdit(QStringLiteral("txtSTime"), client);
  txtSTime->setGeometry(twipsRect(2280, 4920, 1695, 285));
  txtSTime->bindTo(Data1, QStringLiteral("Time"));

  lblAddress = makeLabel(client, "lblAddress", QStringLiteral("Address:"), twipsRect(5040, 4680, 855, 255), boldFont());
  txtAddress = new BoundLineEdit(QStringLiteral("txtAddress"), client);
  txtAddress->setGeometry(twipsRect(4440, 4920, 2055, 285));
  txtAddress->bindTo(Data1, QStringLiteral("Address"));

  lblComments = makeLabel(client, "lblComments", QStringLiteral("Comments:"), twipsRect(7560, 4800, 975, 255), boldFont());
  txtComments = new BoundTextEdit(QStringLiteral("txtComments"), client);
  txtComments->setGeometry(twipsRect(6960, 5040, 2175, 855));
  txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtComments->setTabChangesFocus(true);
  txtComments->bindTo(Data1, QStringLiteral("Comments"));

  lblTimeTaken = makeLabel(client, "lblTimeTaken", QStringLiteral("Time Taken :"), twipsRect(360, 5280, 1335, 255), boldFont());
  txtTimeTaken = new BoundLineEdit(QStringLiteral("txtTimeTaken"), client);
  txtTimeTaken->setGeometry(twipsRect(120, 5520, 1695, 285));
  txtTimeTaken->bindTo(Data1, QStringLiteral("Time_Taken"));

  for (QWidget* w : std::initializer_list<QWidget*>{txtInvoice, DBCEmployee, cbSchedDay, DBCCustomerName, txtPhone,
                                                     cbDone, txtSTime, txtAddress, txtComments, txtTimeTaken}) {
    w->setFont(regularFont());
    setFieldColours(w);
    w->setEnabled(false);
  }

  // Keyboard focus runs through the fields column by column.
  QWidget::setTabOrder(DBCEmployee, cbDone);
  QWidget::setTabOrder(cbDone, cbSchedDay);
  QWidget::setTabOrder(cbSchedDay, txtSTime);
  QWidget::setTabOrder(txtSTime, DBCCustomerName);
  QWidget::setTabOrder(DBCCustomerName, txtAddress);
  QWidget::setTabOrder(txtAddress, txtInvoice);
  QWidget::setTabOrder(txtInvoice, txtPhone);
  QWidget::setTabOrder(txtPhone, txtComments);

  // --- the commands ---
  cmdExit = makeButton(client, "cmdExit", QStringLiteral("E&xit"), twipsRect(2640, 5520, 975, 375), boldFont());
  cmd1Delete = makeButton(client, "cmd1Delete", QStringLiteral("&Delete"), twipsRect(3600, 5520, 975, 375), boldFont());
  cmd1Delete->setCursor(QCursor(QPixmap(QStringLiteral(":/cursors/delete.png")), 0, 0));
  cmdNew = makeButton(client, "cmdNew", QStringLiteral("&Add New"), twipsRect(4560, 5520, 975, 375), boldFont());
  cmdEdit = makeButton(client, "cmdEdit", QStringLiteral("&Edit"), twipsRect(5520, 5520, 975, 375), boldFont());

  // --- hidden: the program-wide settings while the program runs ---
  txtSaveInvoice = makeCarrier(client, "txtSaveInvoice");
  txtSaveMoniter = makeCarrier(client, "txtSaveMoniter");
  txtPassword = makeCarrier(client, "txtPassword");

  // --- timers, all enabled from the window's load on ---
  Timer1 = makeTimer(this, "Timer1", 1000);
  Timer2 = makeTimer(this, "Timer2", 60000);
  Timer3 = makeTimer(this, "Timer3", 500);
  Timer4 = makeTimer(this, "Timer4", 500);

  // --- menus ---
  QMenuBar* bar = menuBar();
  mnuFile = addMenu(bar, "mnuFile", QStringLiteral("&File"));
  mnuRefresh = addEntry(mnuFile, "mnuRefresh", QStringLiteral("&Refresh Grid"));
  mnuPrint = addEntry(mnuFile, "mnuPrint", QStringLiteral("&Print Scheduled Appointments"));
  mnuExit = addEntry(mnuFile, "mnuExit", QStringLiteral("Exit"));
  mnuSearch = addMenu(bar, "mnuSearch", QStringLiteral("&Search"));
  mnuSearchServiceCalls = addEntry(mnuSearch, "mnuSearchServiceCalls", QStringLiteral("Service &Calls"));
  mnuAppointmentHistory = addEntry(mnuSearch, "mnuAppointmentHistory", QStringLiteral("&Appointment History"));
  munuSearchCustDirectory = addEntry(mnuSearch, "munuSearchCustDirectory", QStringLiteral("&Customer Directory"));
  mnuDelete = addMenu(bar, "mnuDelete", QStringLiteral("&Delete"));
  mnuDeleteCurrent = addEntry(mnuDelete, "mnuDeleteCurrent", QStringLiteral("Delete Current"));
  mnuDeleteAll = addEntry(mnuDelete, "mnuDeleteAll", QStringLiteral("Delete All"));
  mnuCustBase = bar->addAction(QStringLiteral("Director&y"));
  mnuCustBase->setObjectName(QStringLiteral("mnuCustBase"));
  mnuAppointments = addMenu(bar, "mnuAppointments", QStringLiteral("&Appointments"));
  mnuCheckForOverDue = addEntry(mnuAppointments, "mnuCheckForOverDue", QStringLiteral("&Check For Over Due"));
  mnuViewHistory = addEntry(mnuAppointments, "mnuViewHistory", QStringLiteral("&View History"));
  mnuSettings = bar->addAction(QStringLiteral("S&ettings"));
  mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
  mnuHelp = addMenu(bar, "mnuHelp", QStringLiteral("&Help"));
  mnuSelvaneHelp = addEntry(mnuHelp, "mnuSelvaneHelp", QStringLiteral("&Selvane Help"));
  mnuReportProblems = addEntry(mnuHelp, "mnuReportProblems", QStringLiteral("&Report Problems"));
  mnuAbout = addEntry(mnuHelp, "mnuAbout", QStringLiteral("&About Selvane"));

  // --- every control to its handler ---
  connect(cmdExit, &QPushButton::clicked, this, &frmSelvane::cmdExit_Click);
  connect(cmd1Delete, &QPushButton::clicked, this, &frmSelvane::cmd1Delete_Click);
  connect(cmdNew, &QPushButton::clicked, this, &frmSelvane::cmdNew_Click);
  connect(cmdEdit, &QPushButton::clicked, this, &frmSelvane::cmdEdit_Click);
  connect(cmdFirst, &QPushButton::clicked, this, &frmSelvane::cmdFirst_Click);
  connect(cmdPrevious, &QPushButton::clicked, this, &frmSelvane::cmdPrevious_Click);
  connect(cmdNext, &QPushButton::clicked, this, &frmSelvane::cmdNext_Click);
  connect(cmdLast, &QPushButton::clicked, this, &frmSelvane::cmdLast_Click);
  connect(cmdMoniter, &QPushButton::clicked, this, &frmSelvane::cmdMoniter_Click);
  connect(txtSTime, &BoundLineEdit::GotFocus, this, &frmSelvane::txtSTime_GotFocus);
  connect(DBGridCalls, &BoundGrid::RowColChange, this, &frmSelvane::DBGridCalls_RowColChange);

  connect(Timer1, &QTimer::timeout, this, &frmSelvane::Timer1_Timer);
  connect(Timer2, &QTimer::timeout, this, &frmSelvane::Timer2_Timer);
  connect(Timer3, &QTimer::timeout, this, &frmSelvane::Timer3_Timer);
  connect(Timer4, &QTimer::timeout, this, &frmSelvane::Timer4_Timer);

  connect(mnuRefresh, &QAction::triggered, this, &frmSelvane::mnuRefresh_Click);
  connect(mnuPrint, &QAction::triggered, this, &frmSelvane::mnuPrint_Click);
  connect(mnuExit, &QAction::triggered, this, &frmSelvane::mnuExit_Click);
  connect(mnuSearchServiceCalls, &QAction::triggered, this, &frmSelvane::mnuSearchServiceCalls_Click);
  connect(mnuAppointmentHistory, &QAction::triggered, this, &frmSelvane::mnuAppointmentHistory_Click);
  connect(munuSearchCustDirectory, &QAction::triggered, this, &frmSelvane::munuSearchCustDirectory_Click);
  connect(mnuDeleteCurrent, &QAction::triggered, this, &frmSelvane::mnuDeleteCurrent_Click);
  connect(mnuDeleteAll, &QAction::triggered, this, &frmSelvane::mnuDeleteAll_Click);
  connect(mnuCustBase, &QAction::triggered, this, &frmSelvane::mnuCustBase_Click);
  connect(mnuCheckForOverDue, &QAction::triggered, this, &frmSelvane::mnuCheckForOverDue_Click);
  connect(mnuViewHistory, &QAction::triggered, this, &frmSelvane::mnuViewHistory_Click);
  connect(mnuSettings, &QAction::triggered, this, &frmSelvane::mnuSettings_Click);
  connect(mnuSelvaneHelp, &QAction::triggered, this, &frmSelvane::mnuSelvaneHelp_Click);
  connect(mnuReportProblems, &QAction::triggered, this, &frmSelvane::mnuReportProblems_Click);
  connect(mnuAbout, &QAction::triggered, this, &frmSelvane::mnuAbout_Click);

  Timer1->start();
  Timer2->start();
  Timer3->start();
  Timer4->start();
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

  const QString moniter = SettingsStore::GetSetting(QStringLiteral("moniter"), QStringLiteral("0"));
  const QString password = SettingsStore::GetSetting(QStringLiteral("Password"), QString());
  const QString backup = SettingsStore::GetSetting(QStringLiteral("backup"), QStringLiteral("1"));

  txtSaveMoniter->setText(moniter);
  txtSaveInvoice->setText(backup);
  txtPassword->setText(password);

  // Only the exact words count; anything else leaves the monitor as built.
  if (txtSaveMoniter->text() == QLatin1String("yes")) {
    cmdMoniter->setText(QStringLiteral("on"));
    setLamp(kGreen);
  } else if (txtSaveMoniter->text() == QLatin1String("no")) {
    cmdMoniter->setText(QStringLiteral("off"));
    setLamp(kBlack);
  }
}

void frmSelvane::Form_Activate() {
  if (cmdMoniter->text() == QLatin1String("off")) Timer2->stop();
}

bool frmSelvane::Form_QueryUnload() {
  exitProgram();
  return true;
}

bool frmSelvane::cyclePending() const {
  return cmdNew->text() == kUpdate || cmdEdit->text() == kUpdate;
}

void frmSelvane::cmdExit_Click() { exitProgram(); }

void frmSelvane::mnuExit_Click() { exitProgram(); }

void frmSelvane::exitProgram() {
  SettingsStore::SaveSetting(QStringLiteral("backup"), txtSaveInvoice->text());
  SettingsStore::SaveSetting(QStringLiteral("moniter"), txtSaveMoniter->text());
  SettingsStore::SaveSetting(QStringLiteral("password"), txtPassword->text());
  SelvaneApplication::end(0);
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
  const bool noPassword = carried.isEmpty() || carried == QLatin1String("0");
  if (!noPassword && !IsHashForm(carried)) txtPassword->setText(MakeStoredPassword(carried));
  if (!noPassword) Forms::show<frmPassword>();
}

// ---------------------------------------------------------------------------
// The two-step add cycle of the main window. Its state is the caption of
// cmdNew alone; everything it holds in between (the new calls row) lives in
// Data1, which keeps a new row apart from its view until Update, so that
// grid picks, browsing and requeries by other commands cannot disturb it.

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

// ---------------------------------------------------------------------------
// The main window's edit cycle, delete current and delete all, the browse
// buttons, the record count, "&Refresh Grid" and the clock.

void frmSelvane::DBGridCalls_RowColChange() { DBGridCalls->setRecordSelectors(true); }

void frmSelvane::cmdEdit_Click() {
  if (!rowChosen(*this)) return;
  Recordset& rs = Data1->recordset();

  if (cmdEdit->text() != kUpdate) {
    cmdNew->setEnabled(false);
    cmd1Delete->setEnabled(false);
    // The row is held apart from the view from here on, so that picks,
    // browsing and requeries before the commit cannot redirect the write.
    rs.Edit();
    cmdEdit->setText(kUpdate);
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
  if (cmdNew->text() == kUpdate) return;
  Data1->Refresh();
}

void frmSelvane::Timer1_Timer() {
  picTime->setText(clockTimeText(Clock::now().time()));
  picDate->setText(clockDateText(Clock::now().date()));
}

// ---------------------------------------------------------------------------
// The late monitor keeps no state of its own: its look (button caption, lamp
// colour, frame caption) is its state, and the button's caption decides what
// a click does.

void frmSelvane::Timer2_Timer() {
  // A tick before the first activation finds the button "off": the timer
  // stops here, yet this one check still runs.
  if (cmdMoniter->text() == kOff) Timer2->stop();

  DataSource& late = *Forms::get<frmckforLate>().dbLate;
  late.setRecordSource(kLateQuery);
  late.Refresh();
  const Recordset& rows = late.recordset();
  if (rows.BOF() || rows.atEOF()) return;  // never clears a warning already shown

  setLamp(kRed);
  frameMoniter->setTitle(kWarningCaption);
  cmdMoniter->setText(kReset);
  Beep::sound();
}

void frmSelvane::cmdMoniter_Click() {
  const QString caption = cmdMoniter->text();
  if (caption == kOn) {
    setLamp(kBlack);
    cmdMoniter->setText(kOff);
    frameMoniter->setTitle(kFrameCaption);
    Timer2->stop();
    return;
  }
  setLamp(kGreen);
  cmdMoniter->setText(kOn);
  frameMoniter->setTitle(kFrameCaption);
  // Switching on starts the minute afresh, so the first check comes a full
  // minute after the click; "reset" leaves the timer's rhythm alone.
  if (caption == kOff) Timer2->start();
}

// The lamp's colour value is also kept as its BackColor property, which
// reads back exactly as set.
void frmSelvane::setLamp(int colour) {
  setBackColour(txtMoniter, colour);
  txtMoniter->setProperty("BackColor", colour);
}

}  // namespace selvane
