/*
 * Builds the appointment history window around one data source, Data1, which the grid, the invoice
 * box, the navigation bar and the search all share. A half-second timer writes Data1's record
 * count into txtRecCount, so the count follows whatever the record source in force holds. Searches
 * and Clear replace that record source, Refresh reruns it, and the deletes change the table and
 * then refresh. Every slot is connected through handler, so an engine failure is caught where the
 * slot starts.
 */
#include "history/frmHistory.h"

#include <QButtonGroup>
#include <QMenuBar>
#include <QScreen>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/shared_texts.h"
#include "platform/table_commands.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "settings_help/frmHelp.h"

namespace selvane {

frmHistory::frmHistory() : Form(QStringLiteral("frmHistory")) {
  setWindowTitle(QStringLiteral("                          Selvane Appointment History"));
  setFont(msSansSerif());
  openMaximized();

  QWidget* client = makeClientArea();

  // Created first, because the grid, txtInvoice and the navigation bar all take this pointer.
  Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("History"), this);

  Line1 = makeLine(client, QStringLiteral("Line1"), Colour::Yellow, QRect(0, 0, twips(9600), 3));

  DBGridHistory = new BoundGrid(QStringLiteral("DBGridHistory"), client);
  DBGridHistory->setGeometry(twipsRect(240, 120, 9015, 4215));
  DBGridHistory->bind(Data1, {QStringLiteral("time"), QStringLiteral("day"), QStringLiteral("Customer Name"),
                              QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("Employee"),
                              QStringLiteral("Comments"), QStringLiteral("Time_Taken"), QStringLiteral("Invoice")});
  // Nine equal widths of 975, one for each of the nine fields bound above.
  DBGridHistory->setColumnWidths(QList<int>(9, 975));
  DBGridHistory->setCaption(QString());
  DBGridHistory->setAllowAddNew(true);
  DBGridHistory->setAllowUpdate(true);
  DBGridHistory->setAllowDelete(true);
  // Hidden at first; DBGridHistory_RowColChange shows the selectors, and mnuDeleteCurrent_Click
  // hides them again.
  DBGridHistory->setRecordSelectors(false);

  // The invoice box lies over the grid, in front of it.
  txtInvoice = new BoundLineEdit(QStringLiteral("txtInvoice"), client);
  txtInvoice->setGeometry(twipsRect(4680, 3000, 1215, 285));
  // Bound to the same Invoice field that the grid's last column shows.
  txtInvoice->bindTo(Data1, QStringLiteral("Invoice"));
  txtInvoice->raise();

  Data1Navigator = new DataNavigator(Data1, QStringLiteral("Browse Records"), client);
  Data1Navigator->setGeometry(twipsRect(3720, 4440, 2535, 300));
  widenToFit(Data1Navigator);

  lblRecCount = makeLabel(client, QStringLiteral("lblRecCount"), QStringLiteral("Record Count:"),
                          twipsRect(6480, 4560, 1095, 255));
  txtRecCount = makeTextBox(client, QStringLiteral("txtRecCount"), twipsRect(7680, 4440, 1095, 360));
  txtRecCount->setFont(msSansSerif(9.75, false, true));

  cmdRefresh = makeButton(client, "cmdRefresh", QStringLiteral("&Refresh"), twipsRect(360, 4920, 1215, 495));
  cmdExit = makeButton(client, "cmdExit", QStringLiteral("&Exit"), twipsRect(360, 5400, 1215, 495));

  frameSearchEngine = makeFrame(client, QStringLiteral("frameSearchEngine"), QStringLiteral("SEARCH ENGINE"),
                                twipsRect(1560, 4800, 7455, 1095));
  txtSearch1 = makeTextBox(frameSearchEngine, QStringLiteral("txtSearch1"), twipsRect(240, 360, 2655, 285));
  cmdSearch = makeButton(frameSearchEngine, "cmdSearch", QStringLiteral("&Search"), twipsRect(360, 720, 735, 255));
  cmdClear = makeButton(frameSearchEngine, "cmdClear", QStringLiteral("&Clear"), twipsRect(1200, 720, 735, 255));
  cmdHelp = makeButton(frameSearchEngine, "cmdHelp", QStringLiteral("&Help"), twipsRect(2040, 720, 735, 255));
  // One group: choosing one option clears the others; none is chosen at load.
  auto* options = new QButtonGroup(this);
  options->setExclusive(true);
  OptByName =
      makeOption(frameSearchEngine, options, "OptByName", QStringLiteral("By Name"), twipsRect(3120, 240, 975, 255));
  optByAddress = makeOption(frameSearchEngine, options, "optByAddress", QStringLiteral("By Address"),
                            twipsRect(3120, 480, 1095, 255));
  optByPhone =
      makeOption(frameSearchEngine, options, "optByPhone", QStringLiteral("By Phone"), twipsRect(3120, 720, 1095, 195));
  optByEmployee = makeOption(frameSearchEngine, options, "optByEmployee", QStringLiteral("By Employee"),
                             twipsRect(4320, 240, 1215, 255));
  optByTime =
      makeOption(frameSearchEngine, options, "optByTime", QStringLiteral("By Time"), twipsRect(4320, 480, 1095, 255));
  optByTimeTaken = makeOption(frameSearchEngine, options, "optByTimeTaken", QStringLiteral("By Time Taken"),
                              twipsRect(4320, 720, 1455, 195));
  optByComments = makeOption(frameSearchEngine, options, "optByComments", QStringLiteral("By Comments"),
                             twipsRect(5880, 240, 1335, 255));
  optByDay =
      makeOption(frameSearchEngine, options, "optByDay", QStringLiteral("By Day"), twipsRect(5880, 480, 1335, 195));

  tmrHistory = new QTimer(this);
  tmrHistory->setObjectName(QStringLiteral("tmrHistory"));
  // 500 ms gives two count updates a second.
  tmrHistory->setInterval(500);

  QMenuBar* bar = menuBar();
  mnuFile = makeMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
  mnuExit = makeEntry(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("Exit"));
  mnuDelete = makeMenu(bar, QStringLiteral("mnuDelete"), QStringLiteral("&Delete"));
  mnuDeleteCurrent = makeEntry(mnuDelete, QStringLiteral("mnuDeleteCurrent"), QStringLiteral("&Delete Current"));
  mnuDeleteAll = makeEntry(mnuDelete, QStringLiteral("mnuDeleteAll"), QStringLiteral("Delete &All"));
  mnuHelp = makeMenuTitle(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));

  connect(tmrHistory, &QTimer::timeout, this, handler(this, &frmHistory::tmrHistory_Timer));
  connect(cmdRefresh, &QPushButton::clicked, this, handler(this, &frmHistory::cmdRefresh_Click));
  connect(DBGridHistory, &BoundGrid::RowColChange, this, handler(this, &frmHistory::DBGridHistory_RowColChange));
  connect(cmdHelp, &QPushButton::clicked, this, handler(this, &frmHistory::cmdHelp_Click));
  connect(mnuHelp, &QAction::triggered, this, handler(this, &frmHistory::mnuHelp_Click));
  connect(cmdExit, &QPushButton::clicked, this, handler(this, &frmHistory::cmdExit_Click));
  connect(mnuExit, &QAction::triggered, this, handler(this, &frmHistory::mnuExit_Click));
  connect(cmdSearch, &QPushButton::clicked, this, handler(this, &frmHistory::cmdSearch_Click));
  connect(cmdClear, &QPushButton::clicked, this, handler(this, &frmHistory::cmdClear_Click));
  connect(mnuDeleteCurrent, &QAction::triggered, this, handler(this, &frmHistory::mnuDeleteCurrent_Click));
  connect(mnuDeleteAll, &QAction::triggered, this, handler(this, &frmHistory::mnuDeleteAll_Click));

  // Started only after every control and connection exists, so the first tick already finds
  // txtRecCount and Data1 in place.
  tmrHistory->start();
}

// Only the file is set here; this method sets no record source and calls no Refresh.
void frmHistory::Form_Load() { Data1->setDatabaseName(ProgramFolder::databasePath()); }

// Counts the recordset in force, the one the last search, Clear or Refresh left, not necessarily
// the whole table.
void frmHistory::tmrHistory_Timer() { txtRecCount->setText(QString::number(Data1->recordset().RecordCount())); }

// Runs the record source in force again: a search result is brought up to
// date, not dropped.
void frmHistory::cmdRefresh_Click() { Data1->Refresh(); }

void frmHistory::DBGridHistory_RowColChange() { DBGridHistory->setRecordSelectors(true); }

void frmHistory::cmdHelp_Click() { Forms::show<frmHelp>(); }

void frmHistory::mnuHelp_Click() { Forms::show<frmHelp>(); }

void frmHistory::cmdExit_Click() { unload(); }

void frmHistory::mnuExit_Click() { unload(); }

void frmHistory::cmdSearch_Click() {
  // The options are tested in an order of their own, not the one they have
  // on the screen.
  RunFrameSearch(*Data1, *DBGridHistory, QStringLiteral("history"),
                 {{OptByName, QStringLiteral("Customer Name")},
                  {optByAddress, QStringLiteral("Address")},
                  {optByPhone, QStringLiteral("Phone")},
                  {optByTime, QStringLiteral("time")},
                  {optByDay, QStringLiteral("day")},
                  {optByEmployee, QStringLiteral("Employee")},
                  {optByTimeTaken, QStringLiteral("Time_Taken")},
                  {optByComments, QStringLiteral("Comments")}},
                 txtSearch1->text());
}

// Puts back the full list and the shared all-appointments caption; unlike the customer directory's
// Clear, it does not set the database file again.
void frmHistory::cmdClear_Click() {
  txtSearch1->setText(QString());
  Data1->setRecordSource(QStringLiteral("Select * From history"));
  Data1->Refresh();
  DBGridHistory->setCaption(kAllAppointmentsCaption);
}

// Deletes the picked row itself, never another row that shares its fields.
void frmHistory::mnuDeleteCurrent_Click() {
  // Returns without deleting unless ConfirmRowChosen, given the grid and the recordset, returns
  // true.
  if (!ConfirmRowChosen(*DBGridHistory, Data1->recordset())) return;
  Data1->recordset().Delete();
  Data1->Refresh();
  // Hides the record selectors again; the next row or column change turns them back on.
  DBGridHistory->setRecordSelectors(false);
}

void frmHistory::mnuDeleteAll_Click() {
  if (!ConfirmDeleteAll(Data1->recordset())) return;
  // There is no where clause, so every history row goes, whatever search is in force; the next
  // timer tick shows the count after the Refresh.
  Data1->Execute(QStringLiteral("DELETE * From history;"));
  Data1->Refresh();
}

}  // namespace selvane
