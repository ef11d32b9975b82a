#include "appointment_book/frmckforLate.h"

#include <QWidget>

#include "appointment_book/frmSelvane.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/program_folder.h"
#include "platform/twips.h"
#include "platform/window_registry.h"

namespace selvane {

namespace {

// Appointments whose time has passed and that are not done. The engine
// compares Time as a point in time and 'No' in any letter case.
const QString kLateList = QStringLiteral("Select * From Calls Where Time < Now () and done = 'No';");
const QString kAllAppointments = QStringLiteral("select * from calls");

const QString kLateCaption = QStringLiteral("<<<<<THESE APPOINTMENTS ARE LATE>>>>>");
// Single blanks: this window's own restore text, unlike the grid's design caption.
const QString kAllCaption = QStringLiteral("All Presently Scheduled Appointments");

}  // namespace

frmckforLate::frmckforLate() : Form(QStringLiteral("frmckforLate")) {
  setWindowTitle(QStringLiteral("CHECK FOR ALL LATE APPOINTMENTS"));
  QWidget* client = makeClientArea();
  const QRect frame = twipsRect(2325, 4890, 4740, 1230);
  move(frame.topLeft());
  resize(frame.size());

  Label1 = makeWrappedLabel(client, QStringLiteral("Label1"),
                            QStringLiteral("This Procedure will Return all  Late Appointments, If You wish You "
                                           "may edit or delete the results."),
                            twipsRect(600, 120, 3615, 495));

  cdmCheck = makeButton(client, QStringLiteral("cdmCheck"), QStringLiteral("&Proceed"), twipsRect(1440, 720, 855, 375));
  cmdExit = makeButton(client, QStringLiteral("cmdExit"), QStringLiteral("&Cancel"), twipsRect(2400, 720, 855, 375));
  setTabOrder(cdmCheck, cmdExit);

  // The late-monitor table, shared with the main window's cycles and the
  // monitor; this window only gives it its file.
  dbLate = new DataSource(QStringLiteral("dbLate"), QStringLiteral("Overdue"), this);

  DBGrid1 = new BoundGrid(QStringLiteral("DBGrid1"), client);
  DBGrid1->setGeometry(twipsRect(600, 720, 375, 375));
  DBGrid1->bind(dbLate, {QStringLiteral("when"), QStringLiteral("Done"), QStringLiteral("TimeTaken")});
  DBGrid1->hide();

  connect(cdmCheck, &QPushButton::clicked, this, handler(this, &frmckforLate::cdmCheck_Click));
  connect(cmdExit, &QPushButton::clicked, this, handler(this, &frmckforLate::cmdExit_Click));
}

void frmckforLate::Form_Load() { dbLate->setDatabaseName(ProgramFolder::databasePath()); }

void frmckforLate::cdmCheck_Click() {
  frmSelvane& main = Forms::get<frmSelvane>();
  main.Data1->setRecordSource(kLateList);
  main.Data1->Refresh();
  const Recordset& view = main.Data1->recordset();
  if (view.BOF() || view.atEOF()) {
    // Nothing late: the grid turns white but keeps whatever caption it had.
    main.DBGridCalls->setBackColor(Colour::White);
    return;
  }
  main.DBGridCalls->setBackColor(Colour::Red);
  main.DBGridCalls->setCaption(kLateCaption);
}

void frmckforLate::cmdExit_Click() {
  frmSelvane& main = Forms::get<frmSelvane>();
  main.DBGridCalls->setBackColor(Colour::White);
  main.DBGridCalls->setCaption(kAllCaption);
  main.Data1->setRecordSource(kAllAppointments);
  main.Data1->Refresh();
  unload();
}

}  // namespace selvane
