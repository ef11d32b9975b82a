// The main window's layout: every control, menu, timer and data source in
// its place, built once by setupUi.
#include <QCursor>
#include <QEvent>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmSelvane_ui.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/shared_texts.h"
#include "platform/twips.h"

namespace selvane {

namespace {

// Each call builds a new 8.25-point font, bold or regular; captions and buttons mostly take the
// bold one, the entry fields the regular one.
QFont boldFont() { return msSansSerif(8.25, true); }
QFont regularFont() { return msSansSerif(8.25, false); }

// An entry field keeps its white back while disabled, with grey text that
// still reads well on it.
void setFieldColours(QWidget* w) {
  // Works on a copy of the widget's palette. Base is set in every colour group, so the back stays
  // white whether the widget is enabled or not, while only the Disabled group's text turns grey.
  QPalette p = w->palette();
  p.setColor(QPalette::Base, colourValue(Colour::White));
  p.setColor(QPalette::Disabled, QPalette::Text, colourValue(Colour::DisabledText));
  w->setPalette(p);
}

// Keeps a line as wide as its parent: the blue line runs along the whole
// top edge of the client area, however wide the window is.
class SpanParentWidth : public QObject {
 public:
  // The filter object is a child of the line, so it goes when the line goes; the line must already
  // have a parent widget when this is built.
  SpanParentWidth(QWidget* line) : QObject(line), line_(line) { line->parentWidget()->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the width follows the parent, and the line keeps its height of 3 pixels as made below.
    // Returning false lets the parent handle its resize as usual.
    if (event->type() == QEvent::Resize) line_->resize(static_cast<QWidget*>(watched)->width(), line_->height());
    return false;
  }

 private:
  QWidget* line_;
};

// The interval is in milliseconds and the timer is left stopped; the parent owns and deletes it.
QTimer* makeTimer(QObject* parent, const char* name, int interval) {
  auto* t = new QTimer(parent);
  t->setObjectName(QLatin1String(name));
  t->setInterval(interval);
  return t;
}

// A line edit that only holds a value in its text; it is hidden at once, and the parent owns it.
QLineEdit* makeCarrier(QWidget* parent, const char* name) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(QLatin1String(name));
  t->hide();
  return t;
}

// Object names come from the field table, so the same entry that names a control also gives its
// column in the binding loop below.
QString controlName(AppointmentField f) { return QString::fromLatin1(entryOf(f).control); }

}  // namespace

void frmSelvane::setupUi() {
  // ui_ must already point to a Ui before setupUi runs.
  Ui& ui = *ui_;
  setWindowTitle(QStringLiteral("Selvane Scheduled Appointments"));
  setFont(regularFont());
  openMaximized();

  QWidget* client = makeClientArea();
  setBackColour(client, Colour::LightGrey);

  // --- data sources first: the bound controls below need them ---
  Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("calls"), this);
  // Data1, dbEmpName, dbCustName and the grid are members of the window itself, not of Ui, so
  // other windows can reach them; the late-check window changes Data1's record source and the
  // grid's colour and caption. The two name sources fill only the combos' drop-down lists, while
  // the combos' values are bound to Data1 in the loop below.
  dbEmpName = new DataSource(QStringLiteral("dbEmpName"), QStringLiteral("EmployeeNames"), this);
  dbCustName = new DataSource(QStringLiteral("dbCustName"), QStringLiteral("CustomerName"), this);

  // The width is the client area's width at this moment; the filter made on the next line keeps it
  // matching after every resize.
  QFrame* Line1 = makeLine(client, QStringLiteral("Line1"), Colour::Blue, QRect(0, 0, client->width(), 3));
  new SpanParentWidth(Line1);

  // --- the record count and the clock ---
  makeLabel(client, QStringLiteral("Label1"), QStringLiteral("Record Count"), twipsRect(120, 120, 1215, 255),
            regularFont());
  ui.txtRecCount = makeTextBox(client, QStringLiteral("txtRecCount"), twipsRect(120, 330, 975, 285));
  ui.txtRecCount->setAlignment(Qt::AlignCenter);
  ui.txtRecCount->setFont(msSansSerif(8.25, true, true));
  setFieldColours(ui.txtRecCount);
  {
    // Pale yellow is set for the Active and Inactive groups only. Because the box is disabled just
    // below, the grey disabled text from setFieldColours is what shows until something enables it.
    QPalette p = ui.txtRecCount->palette();
    p.setColor(QPalette::Active, QPalette::Text, colourValue(Colour::PaleYellow));
    p.setColor(QPalette::Inactive, QPalette::Text, colourValue(Colour::PaleYellow));
    ui.txtRecCount->setPalette(p);
  }
  ui.txtRecCount->setEnabled(false);

  makeLabel(client, QStringLiteral("lblPresentTime"), QStringLiteral("Present Time:"), twipsRect(2040, 120, 1215, 255),
            boldFont());
  ui.picTime = makeFittingLabel(client, QStringLiteral("picTime"), twipsRect(2040, 360, 1215, 255), boldFont());
  setBackColour(ui.picTime, Colour::PaleCyan);
  makeLabel(client, QStringLiteral("lblPresentDate"), QStringLiteral("Present Date:"), twipsRect(4920, 120, 1215, 255),
            boldFont());
  // The date box is more than twice as wide as the time box, 2655 against 1215, and starts left of
  // its caption, at 4200 against 4920.
  ui.picDate = makeFittingLabel(client, QStringLiteral("picDate"), twipsRect(4200, 360, 2655, 255), boldFont());
  setBackColour(ui.picDate, Colour::PaleCyan);

  // --- the grid of appointments ---
  DBGridCalls = new BoundGrid(QStringLiteral("DBGridCalls"), client);
  DBGridCalls->setGeometry(twipsRect(120, 840, 9375, 2415));
  DBGridCalls->bind(Data1, callsGridColumns());
  // Cancel in the late-check window sets a caption text of its own, not this constant, so after it
  // the two captions need not match.
  DBGridCalls->setCaption(kAllAppointmentsCaption);
  // The late check turns the grid red when it finds late rows, and Cancel there turns it white
  // again.
  DBGridCalls->setBackColor(Colour::White);
  DBGridCalls->setCellFont(boldFont());
  DBGridCalls->setHeaderFont(regularFont());
  // Rows can be added, changed and deleted straight in the grid, which shows no record-selector
  // column.
  DBGridCalls->setAllowAddNew(true);
  DBGridCalls->setAllowUpdate(true);
  DBGridCalls->setAllowDelete(true);
  DBGridCalls->setRecordSelectors(false);

  // --- the late monitor's switch and lamp ---
  ui.frameMoniter = makeFrame(client, QStringLiteral("frameMoniter"), QStringLiteral("Late Moniter"),
                              twipsRect(360, 3360, 1215, 615), regularFont());
  // The caption is the monitor's state. cmdMoniter_Click compares it with exactly "off", "on" and
  // "reset", so "off" here means the first click switches the monitor on and starts Timer2.
  ui.cmdMoniter = makeButton(ui.frameMoniter, QStringLiteral("cmdMoniter"), QStringLiteral("off"),
                             twipsRect(600, 240, 495, 255), regularFont());
  ui.txtMoniter = makeTextBox(ui.frameMoniter, QStringLiteral("txtMoniter"), twipsRect(240, 240, 255, 285));
  // Read-only and left out of the tab chain, the box serves only as the lamp whose back colour
  // setLamp sets.
  ui.txtMoniter->setReadOnly(true);
  ui.txtMoniter->setFocusPolicy(Qt::NoFocus);
  // The lamp starts black, matching the "off" caption; switching the monitor off later sets the
  // same colour again.
  setLamp(kLampOff);

  // --- browsing ---
  // The four buttons stand in one row over the frame, inside its line.
  makeFrame(client, QStringLiteral("frameBrowseRecords"), QStringLiteral("Browse Records"),
            twipsRect(2520, 3360, 3975, 615), regularFont());
  // The buttons are children of the client area, not of the frame, so moving the frame would leave
  // them behind. The frame spans x 2520 to 6495 and y 3360 to 3975, and the buttons at y 3600 run
  // from 2760 to 6375, inside it.
  ui.cmdFirst = makeButton(client, QStringLiteral("cmdFirst"), QStringLiteral("<< &First"),
                           twipsRect(2760, 3600, 855, 255), boldFont());
  ui.cmdPrevious = makeButton(client, QStringLiteral("cmdPrevious"), QStringLiteral("< &Back"),
                              twipsRect(3600, 3600, 855, 255), boldFont());
  ui.cmdNext = makeButton(client, QStringLiteral("cmdNext"), QStringLiteral("&Next >"), twipsRect(4680, 3600, 855, 255),
                          boldFont());
  ui.cmdLast = makeButton(client, QStringLiteral("cmdLast"), QStringLiteral("&Last >>"),
                          twipsRect(5520, 3600, 855, 255), boldFont());

  // --- the fields of the current appointment, all bound to Data1 ---
  makeLabel(client, QStringLiteral("lblInvoice"), QStringLiteral("Invoice # :"), twipsRect(7560, 3480, 1095, 255),
            boldFont());
  auto* txtInvoice = new BoundLineEdit(controlName(AppointmentField::Invoice), client);
  txtInvoice->setGeometry(twipsRect(6960, 3720, 2175, 285));
  // The limit is on typing: a longer stored invoice shows whole and is
  // written back as it is.
  txtInvoice->setTypedLimit(23);
  txtInvoice->setText(QStringLiteral("1"));
  // Assigning a pointer picks the FieldControl's kind through its template constructor. Each field
  // in kAppointmentFields needs a control assigned here before the binding loop, which calls
  // widget() on every one of them.
  ui.field(AppointmentField::Invoice) = txtInvoice;

  makeLabel(client, QStringLiteral("lblEmployee"), QStringLiteral("Employee:"), twipsRect(480, 4080, 975, 195),
            boldFont());
  DBCEmployee = new BoundCombo(controlName(AppointmentField::Employee), client);
  DBCEmployee->setGeometry(twipsRect(120, 4320, 1695, 315));
  // The drop-down list comes from dbEmpName's Employee column; the value shown and saved is bound
  // to Data1 in the loop.
  DBCEmployee->setRowSource(dbEmpName, QStringLiteral("Employee"));
  ui.field(AppointmentField::Employee) = DBCEmployee;

  makeLabel(client, QStringLiteral("lblSDay"), QStringLiteral("Scheduled Day:"), twipsRect(2400, 4080, 1455, 255),
            boldFont());
  auto* cbSchedDay = new BoundCombo(controlName(AppointmentField::Day), client);
  cbSchedDay->setGeometry(twipsRect(2280, 4320, 1695, 315));
  // A fixed list of seven day names, Monday first; unlike the two name combos it has no row
  // source.
  cbSchedDay->addItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wensday"),
                        QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                        QStringLiteral("Sunday")});
  ui.field(AppointmentField::Day) = cbSchedDay;

  makeLabel(client, QStringLiteral("lblCustomerName"), QStringLiteral("Customer Name:"),
            twipsRect(4680, 4080, 1575, 255), boldFont());
  DBCCustomerName = new BoundCombo(controlName(AppointmentField::Customer), client);
  DBCCustomerName->setGeometry(twipsRect(4440, 4320, 2055, 315));
  // The drop-down list comes from dbCustName's Name column, while the value is bound to Data1 in
  // the loop.
  DBCCustomerName->setRowSource(dbCustName, QStringLiteral("Name"));
  ui.field(AppointmentField::Customer) = DBCCustomerName;

  makeLabel(client, QStringLiteral("lblPhone"), QStringLiteral("Phone:"), twipsRect(7680, 4080, 615, 255), boldFont());
  auto* txtPhone = new BoundLineEdit(controlName(AppointmentField::Phone), client);
  txtPhone->setGeometry(twipsRect(6960, 4320, 2175, 285));
  ui.field(AppointmentField::Phone) = txtPhone;

  makeLabel(client, QStringLiteral("lblDone"), QStringLiteral("Done :"), twipsRect(600, 4680, 615, 255), boldFont());
  auto* cbDone = new BoundCombo(controlName(AppointmentField::Done), client);
  cbDone->setGeometry(twipsRect(120, 4920, 1695, 315));
  // The late check lists calls rows whose done is 'No', so "No" keeps a past appointment on that
  // list and "Yes" takes it off.
  cbDone->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
  ui.field(AppointmentField::Done) = cbDone;

  makeLabel(client, QStringLiteral("lblSTime"), QStringLiteral("Scheduled Time:"), twipsRect(2280, 4680, 1575, 255),
            boldFont());
  // Besides its slot in the field array, this control is also held as ui.txtSTime; the late check
  // compares its Time column with the present time.
  ui.txtSTime = new BoundLineEdit(controlName(AppointmentField::Time), client);
  ui.txtSTime->setGeometry(twipsRect(2280, 4920, 1695, 285));
  ui.field(AppointmentField::Time) = ui.txtSTime;

  makeLabel(client, QStringLiteral("lblAddress"), QStringLiteral("Address:"), twipsRect(5040, 4680, 855, 255),
            boldFont());
  auto* txtAddress = new BoundLineEdit(controlName(AppointmentField::Address), client);
  txtAddress->setGeometry(twipsRect(4440, 4920, 2055, 285));
  ui.field(AppointmentField::Address) = txtAddress;

  makeLabel(client, QStringLiteral("lblComments"), QStringLiteral("Comments:"), twipsRect(7560, 4800, 975, 255),
            boldFont());
  auto* txtComments = new BoundTextEdit(controlName(AppointmentField::Comments), client);
  txtComments->setGeometry(twipsRect(6960, 5040, 2175, 855));
  // The scroll bar shows even when the text fits.
  txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves focus on instead of typing a tab character, so the tab chain can end on this box and
  // still leave it.
  txtComments->setTabChangesFocus(true);
  ui.field(AppointmentField::Comments) = txtComments;

  makeLabel(client, QStringLiteral("lblTimeTaken"), QStringLiteral("Time Taken :"), twipsRect(360, 5280, 1335, 255),
            boldFont());
  auto* txtTimeTaken = new BoundLineEdit(controlName(AppointmentField::TimeTaken), client);
  txtTimeTaken->setGeometry(twipsRect(120, 5520, 1695, 285));
  ui.field(AppointmentField::TimeTaken) = txtTimeTaken;

  // Locked until an add or an edit opens them.
  for (const AppointmentFieldEntry& entry : kAppointmentFields) {
    const FieldControl& field = ui.field(entry.field);
    // The column name and the control's object name come from the same entry, so the two stay
    // paired.
    field.bindTo(Data1, QString::fromLatin1(entry.callsColumn));
    // The fields take the regular font while their captions use the bold one.
    field.widget()->setFont(regularFont());
    setFieldColours(field.widget());
    // Disabled, the fields show the white back and grey text set just before.
    field.widget()->setEnabled(false);
  }

  // A full date and time, and a locale's longer names, show whole.
  shrinkToFit(ui.txtSTime);
  shrinkToFit(txtTimeTaken);

  // Keyboard focus runs through the fields column by column.
  QWidget::setTabOrder(DBCEmployee, cbDone);
  // The chain runs down each column in turn: Employee then Done on the left, Scheduled Day then
  // Scheduled Time, Customer Name then Address, then Invoice, Phone and Comments on the right.
  // Time Taken is not part of this chain.
  QWidget::setTabOrder(cbDone, cbSchedDay);
  QWidget::setTabOrder(cbSchedDay, ui.txtSTime);
  QWidget::setTabOrder(ui.txtSTime, DBCCustomerName);
  QWidget::setTabOrder(DBCCustomerName, txtAddress);
  QWidget::setTabOrder(txtAddress, txtInvoice);
  QWidget::setTabOrder(txtInvoice, txtPhone);
  QWidget::setTabOrder(txtPhone, txtComments);

  // --- the commands ---
  ui.cmdExit = makeButton(client, QStringLiteral("cmdExit"), QStringLiteral("E&xit"), twipsRect(2640, 5520, 975, 375),
                          boldFont());
  ui.cmd1Delete = makeButton(client, QStringLiteral("cmd1Delete"), QStringLiteral("&Delete"),
                             twipsRect(3600, 5520, 975, 375), boldFont());
  // The cursor's hot spot is the picture's top left corner, point 0,0.
  ui.cmd1Delete->setCursor(QCursor(QPixmap(QStringLiteral(":/cursors/delete.png")), 0, 0));
  ui.cmdNew = makeButton(client, QStringLiteral("cmdNew"), QStringLiteral("&Add New"), twipsRect(4560, 5520, 975, 375),
                         boldFont());
  ui.cmdEdit = makeButton(client, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"), twipsRect(5520, 5520, 975, 375),
                          boldFont());

  // --- hidden: the program-wide settings while the program runs ---
  txtSaveInvoice = makeCarrier(client, "txtSaveInvoice");
  // These object names must match the carrier column of kSettingKeys: txtSaveInvoice,
  // txtSaveMoniter and txtPassword.
  txtSaveMoniter = makeCarrier(client, "txtSaveMoniter");
  txtPassword = makeCarrier(client, "txtPassword");

  // --- timers, all enabled from the window's load on ---
  ui.Timer1 = makeTimer(this, "Timer1", 1000);
  // The 60000 ms interval, one minute, is the late monitor's check period. cmdMoniter_Click starts
  // Timer2 only when the caption reads "off", and the tick handler stops it when the caption reads
  // "off". The other timers run at one second and half a second.
  ui.Timer2 = makeTimer(this, "Timer2", 60000);
  ui.Timer3 = makeTimer(this, "Timer3", 500);
  // Timer4 belongs to the window itself, not to Ui.
  Timer4 = makeTimer(this, "Timer4", 500);

  // --- menus ---
  QMenuBar* bar = menuBar();
  QMenu* mnuFile = makeMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
  ui.mnuRefresh = makeEntry(mnuFile, QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh Grid"));
  ui.mnuPrint = makeEntry(mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("&Print Scheduled Appointments"));
  ui.mnuExit = makeEntry(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("Exit"));
  QMenu* mnuSearch = makeMenu(bar, QStringLiteral("mnuSearch"), QStringLiteral("&Search"));
  ui.mnuSearchServiceCalls =
      makeEntry(mnuSearch, QStringLiteral("mnuSearchServiceCalls"), QStringLiteral("Service &Calls"));
  ui.mnuAppointmentHistory =
      makeEntry(mnuSearch, QStringLiteral("mnuAppointmentHistory"), QStringLiteral("&Appointment History"));
  ui.munuSearchCustDirectory =
      makeEntry(mnuSearch, QStringLiteral("munuSearchCustDirectory"), QStringLiteral("&Customer Directory"));
  QMenu* mnuDelete = makeMenu(bar, QStringLiteral("mnuDelete"), QStringLiteral("&Delete"));
  ui.mnuDeleteCurrent = makeEntry(mnuDelete, QStringLiteral("mnuDeleteCurrent"), QStringLiteral("Delete Current"));
  ui.mnuDeleteAll = makeEntry(mnuDelete, QStringLiteral("mnuDeleteAll"), QStringLiteral("Delete All"));
  // Directory and Settings are made with makeMenuTitle and kept as actions, not as menus with
  // entries of their own.
  ui.mnuCustBase = makeMenuTitle(bar, QStringLiteral("mnuCustBase"), QStringLiteral("Director&y"));
  QMenu* mnuAppointments = makeMenu(bar, QStringLiteral("mnuAppointments"), QStringLiteral("&Appointments"));
  ui.mnuCheckForOverDue =
      makeEntry(mnuAppointments, QStringLiteral("mnuCheckForOverDue"), QStringLiteral("&Check For Over Due"));
  ui.mnuViewHistory = makeEntry(mnuAppointments, QStringLiteral("mnuViewHistory"), QStringLiteral("&View History"));
  ui.mnuSettings = makeMenuTitle(bar, QStringLiteral("mnuSettings"), QStringLiteral("S&ettings"));
  QMenu* mnuHelp = makeMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  ui.mnuSelvaneHelp = makeEntry(mnuHelp, QStringLiteral("mnuSelvaneHelp"), QStringLiteral("&Selvane Help"));
  ui.mnuReportProblems = makeEntry(mnuHelp, QStringLiteral("mnuReportProblems"), QStringLiteral("&Report Problems"));
  ui.mnuAbout = makeEntry(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About Selvane"));
}

}  // namespace selvane
