#include "settings_help/frmChange.h"

#include <algorithm>

#include <QFontMetrics>
#include <QWidget>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/stored_password.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/title_bar.h"
#include "platform/twips.h"
#include "platform/window_registry.h"

namespace selvane {

namespace {

const QString kAddEmployee = QStringLiteral("Insert Into EmployeeNames (Employee) Values (?)");
const QString kAddCustomer = QStringLiteral("Insert Into customername (name) Values (?)");
// Every row of the name goes, under the database's text comparison.
const QString kRemoveEmployee = QStringLiteral("Delete From employeenames Where employee = ?");
const QString kRemoveCustomer = QStringLiteral("Delete From customername Where name = ?");

const QString kEnterEmployee = QStringLiteral("Enter Employee Name");
const QString kEnterCustomer = QStringLiteral("Enter Customer Name");

constexpr int kInvoiceDigits = 23;

// A place given by its top left corner alone: the control takes the size
// its caption needs.
QRect at(int left, int top) { return QRect(twips(left), twips(top), 0, 0); }

// A button as the classic platform draws one by default: a caption's
// width and some air, never narrower than the window's other small buttons,
// 375 twips high.
QPushButton* sizedToCaption(QPushButton* button) {
  const int caption = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
  button->resize(std::max(caption + 20, twips(855)), twips(375));
  return button;
}

// The font standing in for MS Sans Serif runs wider: a caption that would
// reach under the control it points at is set a little narrower, so that
// every letter and the arrow's tip stay in sight.
void fitBefore(QLabel* label, int right) {
  const int room = right - label->x();
  for (int stretch = 95; label->width() > room && stretch >= 70; stretch -= 5) {
    QFont narrower = label->font();
    narrower.setStretch(stretch);
    label->setFont(narrower);
    label->adjustSize();
  }
}

}  // namespace

frmChange::frmChange() : Form(QStringLiteral("frmChange")) {
  setWindowTitle(QStringLiteral("Selvane Settings"));
  // A fixed border and no control box: no close box, no window menu, no
  // minimize or maximize button. "E&xit" alone closes the window. Window
  // managers give every title bar of theirs a close box, so the window asks
  // for no frame at all and draws its caption and border itself.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint);
  QWidget* client = makeClientArea();
  setFont(msSansSerif());
  // Place of the frame on the screen; size of the window.
  move(twips(2040), twips(1500));
  setFixedSize(twips(6480), twips(4275));
  CaptionBar::frame(*this);

  Frame1 = makeFrame(client, QStringLiteral("Frame1"), QStringLiteral("Select Item To Change"),
                     twipsRect(120, 120, 3015, 3615));
  // The four options share their frame, and with it one group.
  optAddEmployee =
      makeOption(Frame1, nullptr, QStringLiteral("optAddEmployee"), QStringLiteral("Add Employee"), at(600, 240));
  optAddCustomer =
      makeOption(Frame1, nullptr, QStringLiteral("optAddCustomer"), QStringLiteral("Add Customer"), at(600, 480));
  txtChange = makeTextBox(Frame1, QStringLiteral("txtChange"), twipsRect(600, 840, 1935, 285));
  optRemoveCustomer = makeOption(Frame1, nullptr, QStringLiteral("optRemoveCustomer"),
                                 QStringLiteral("Remove Customer"), at(600, 1440));
  DBCcustomer = new BoundCombo(QStringLiteral("DBCcustomer"), Frame1);
  DBCcustomer->setGeometry(twipsRect(600, 1800, 1935, 315));
  optRemoveEmployee = makeOption(Frame1, nullptr, QStringLiteral("optRemoveEmployee"),
                                 QStringLiteral("Remove Employee"), at(600, 2400));
  DBCemployee = new BoundCombo(QStringLiteral("DBCemployee"), Frame1);
  DBCemployee->setGeometry(twipsRect(600, 2760, 1935, 315));
  Command2 = sizedToCaption(makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral("Exe&cute"), at(1080, 3120)));

  frameMoniter =
      makeFrame(client, QStringLiteral("frameMoniter"), QStringLiteral("Moniter"), twipsRect(3240, 120, 3135, 1095));
  ckMoniter =
      makeCheckBox(frameMoniter, QStringLiteral("ckMoniter"), QStringLiteral("Enable On Program Start"), at(240, 480));

  frmPassword =
      makeFrame(client, QStringLiteral("frmPassword"), QStringLiteral("Password"), twipsRect(3240, 1200, 3135, 1095));
  txtPassword = makeTextBox(frmPassword, QStringLiteral("txtPassword"), at(240, 480));
  txtPassword->setFont(msSansSerif(8.25, true));
  txtPassword->setEchoMode(QLineEdit::Password);
  // The mask character is "*" whatever the style would draw.
  txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  // As wide as the room before "&Add" allows.
  txtPassword->resize(std::min(txtPassword->sizeHint().width(), twips(1920 - 240 - 60)),
                      txtPassword->sizeHint().height());
  Command1 = sizedToCaption(makeButton(frmPassword, QStringLiteral("Command1"), QStringLiteral("&Add"), at(1920, 360)));

  Frame2 =
      makeFrame(client, QStringLiteral("Frame2"), QStringLiteral("Invoice #'s"), twipsRect(3240, 2280, 3135, 1455));
  txtInvoice = makeTextBox(Frame2, QStringLiteral("txtInvoice"), twipsRect(240, 240, 2415, 285));
  txtInvoice->setMaxLength(kInvoiceDigits);
  txtInvoice->setEnabled(false);
  Label1 =
      makeLabel(Frame2, QStringLiteral("Label1"), QStringLiteral("Enter Starting Invoice # here--->"), at(120, 600));
  fitBefore(Label1, twips(2400));
  txtEnter = makeTextBox(Frame2, QStringLiteral("txtEnter"), twipsRect(2400, 600, 255, 285));
  txtEnter->setMaxLength(1);
  cmdEnter = sizedToCaption(makeButton(Frame2, QStringLiteral("cmdEnter"), QStringLiteral("&Apply"), at(1680, 960)));

  cmdExit = sizedToCaption(makeButton(client, QStringLiteral("cmdExit"), QStringLiteral("E&xit"), at(2760, 3840)));

  dbCustName = new DataSource(QStringLiteral("dbCustName"), QStringLiteral("CustomerName"), this);
  dbEmpName = new DataSource(QStringLiteral("dbEmpName"), QStringLiteral("EmployeeNames"), this);
  DBCcustomer->setRowSource(dbCustName, QStringLiteral("Name"));
  DBCemployee->setRowSource(dbEmpName, QStringLiteral("Employee"));

  connect(Command2, &QPushButton::clicked, this, handler(this, &frmChange::Command2_Click));
  connect(DBCemployee, &BoundCombo::Click, this, handler(this, &frmChange::DBCemployee_Click));
  connect(DBCcustomer, &BoundCombo::Click, this, handler(this, &frmChange::DBCcustomer_Click));
  connect(Command1, &QPushButton::clicked, this, handler(this, &frmChange::Command1_Click));
  connect(txtEnter, &QLineEdit::textChanged, this, handler(this, &frmChange::txtEnter_Change));
  connect(cmdEnter, &QPushButton::clicked, this, handler(this, &frmChange::cmdEnter_Click));
  connect(cmdExit, &QPushButton::clicked, this, handler(this, &frmChange::cmdExit_Click));
}

void frmChange::Form_Load() {
  dbCustName->setDatabaseName(ProgramFolder::databasePath());
  dbEmpName->setDatabaseName(ProgramFolder::databasePath());
  // Every opening shows the monitor-on-start value now in force.
  ckMoniter->setChecked(Forms::get<frmSelvane>().carrier(Setting::MonitorAtStart).text() == QLatin1String("yes"));
}

void frmChange::Form_Activate() {
  DBCcustomer->setText(QString());
  DBCemployee->setText(QString());
}

// Only "E&xit" closes the window; a close request from the keyboard or the
// system is refused.
bool frmChange::Form_QueryUnload() { return !unloadByUser(); }

void frmChange::Form_Unload() {
  Forms::get<frmSelvane>()
      .carrier(Setting::MonitorAtStart)
      .setText(ckMoniter->isChecked() ? QStringLiteral("yes") : QStringLiteral("no"));
}

void frmChange::Command2_Click() {
  frmSelvane& main = Forms::get<frmSelvane>();
  if (optAddEmployee->isChecked()) {
    addName(main.dbEmpName, kAddEmployee, kEnterEmployee);
  } else if (optAddCustomer->isChecked()) {
    addName(main.dbCustName, kAddCustomer, kEnterCustomer);
  } else if (optRemoveEmployee->isChecked()) {
    removeName(main.dbEmpName, DBCemployee, kRemoveEmployee, kEnterEmployee);
  } else if (optRemoveCustomer->isChecked()) {
    removeName(main.dbCustName, DBCcustomer, kRemoveCustomer, kEnterCustomer);
  } else {
    MsgBox(QStringLiteral("Select Item An Item To Change"), MsgStyle::Exclamation);
  }
}

// Names go in exactly as typed, blanks and duplicates included. The lists
// shown are left as they are: the main window's change at "E&xit", this
// window's when their combo is clicked.
void frmChange::addName(DataSource* list, const QString& statement, const QString& missing) {
  const QString name = txtChange->text();
  if (name.isEmpty()) {
    MsgBox(missing, MsgStyle::Exclamation);
    return;
  }
  list->Execute(statement, {name});
  txtChange->setText(QString());
}

void frmChange::removeName(DataSource* list, BoundCombo* combo, const QString& statement, const QString& missing) {
  const QString name = combo->text();
  if (name.isEmpty()) {
    MsgBox(missing, MsgStyle::Exclamation);
    return;
  }
  list->Execute(statement, {name});
  combo->setText(QString());
}

void frmChange::DBCemployee_Click() { dbEmpName->Refresh(); }

void frmChange::DBCcustomer_Click() { dbCustName->Refresh(); }

void frmChange::Command1_Click() {
  // Without the memory for the hash the password stays as it was.
  if (const std::optional<QString> stored = TryMakeStoredPassword(txtPassword->text()))
    Forms::get<frmSelvane>().carrier(Setting::Password).setText(*stored);
}

// The entry box takes one character at a time; each digit is appended to
// the invoice number, anything else is refused.
void frmChange::txtEnter_Change() {
  const QString entry = txtEnter->text();
  if (entry.isEmpty()) return;
  const QChar c = entry.at(0);
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
    if (txtInvoice->text().size() < kInvoiceDigits) txtInvoice->setText(txtInvoice->text() + c);
  } else {
    MsgBox(QStringLiteral("Numbers Only"), MsgStyle::Exclamation);
  }
  txtEnter->setText(QString());
}

void frmChange::cmdEnter_Click() {
  Forms::get<frmSelvane>().carrier(Setting::NextInvoice).setText(txtInvoice->text());
  MsgBox(QStringLiteral("SELVANE MUST BE RESTARTED FOR THESE CHANGES TO TAKE AFFECT"), MsgStyle::Information);
}

void frmChange::cmdExit_Click() {
  frmSelvane& main = Forms::get<frmSelvane>();
  main.dbEmpName->Refresh();
  main.dbCustName->Refresh();
  unload();
}

}  // namespace selvane
