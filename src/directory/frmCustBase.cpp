/*
 * Builds the customer directory window around one data source, dbCustBase, which the grid, the
 * navigation bar, the letter buttons, the search frame and both delete paths all read and change.
 * Each filter works by giving dbCustBase a new record source and calling Refresh, so the grid
 * shows whatever query was set last. Form_Load must set the database file before the first
 * Refresh. Every slot is connected through handler, so an engine failure is caught where the slot
 * starts rather than at the application's last stop.
 */
#include "directory/frmCustBase.h"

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

namespace {

// The unfiltered query, shared by Form_Load, activation, Reset and Clear, so each of them returns
// to the same full list.
const QString kAllEntries = QStringLiteral("Select * From custbase");
// The grid caption, set here at construction and put back by Clear.
const QString kCaption = QStringLiteral("Customer Information");

}  // namespace

// Creates every control in place and wires it up; the database file is set only later, in
// Form_Load.
frmCustBase::frmCustBase() : Form(QStringLiteral("frmCustBase")) {
  setWindowTitle(QStringLiteral("Customer Directory"));
  setFont(msSansSerif());
  openMaximized();

  QWidget* client = makeClientArea();

  // Made before the grid and the navigation bar, because both take this pointer when they are
  // built.
  dbCustBase = new DataSource(QStringLiteral("dbCustBase"), QStringLiteral("CustBase"), this);

  Line1 = makeLine(client, QStringLiteral("Line1"), Colour::Magenta, QRect(0, 0, twips(9600), 4));

  // Left: the commands.
  Frame2 = makeFrame(client, QStringLiteral("Frame2"), QString(), twipsRect(60, 240, 1215, 5055));
  cmdDelete = makeButton(Frame2, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), twipsRect(120, 240, 975, 495));
  cmdReset = makeButton(Frame2, QStringLiteral("cmdReset"), QStringLiteral("&Reset"), twipsRect(120, 840, 975, 495));
  cmdExit = makeButton(Frame2, QStringLiteral("cmdExit"), QStringLiteral("E&xit"), twipsRect(120, 4440, 975, 495));

  // Centre: the grid, its navigation bar and the search frame.
  dbGridCustBase = new BoundGrid(QStringLiteral("dbGridCustBase"), client);
  dbGridCustBase->setGeometry(twipsRect(1335, 240, 6135, 3135));
  // These four bound columns are the same ones cmdSearch_Click searches, there under their
  // lower-case names.
  dbGridCustBase->bind(dbCustBase, {QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Phone"),
                                    QStringLiteral("Misc Information")});
  dbGridCustBase->setCaption(kCaption);
  dbGridCustBase->setAllowAddNew(true);
  dbGridCustBase->setAllowUpdate(true);
  dbGridCustBase->setAllowDelete(true);
  // Record selectors start hidden; dbGridCustBase_RowColChange shows them once the grid reports a
  // row or column change.
  dbGridCustBase->setRecordSelectors(false);

  dbCustBaseNavigator = new DataNavigator(dbCustBase, QStringLiteral("Record Browser"), client);
  dbCustBaseNavigator->setGeometry(twipsRect(1335, 3420, 6135, 345));
  widenToFit(dbCustBaseNavigator);

  frameSearchEngine = makeFrame(client, QStringLiteral("frameSearchEngine"), QStringLiteral("SEARCH ENGINE"),
                                twipsRect(1335, 4080, 6135, 1215));
  txtSearch1 = makeTextBox(frameSearchEngine, QStringLiteral("txtSearch1"), twipsRect(120, 300, 2775, 285));
  cmdSearch = makeButton(frameSearchEngine, QStringLiteral("cmdSearch"), QStringLiteral("&Search"),
                         twipsRect(120, 720, 855, 375));
  cmdClear = makeButton(frameSearchEngine, QStringLiteral("cmdClear"), QStringLiteral("&Clear"),
                        twipsRect(1080, 720, 855, 375));
  cmdHelp =
      makeButton(frameSearchEngine, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), twipsRect(2040, 720, 855, 375));
  // One group: choosing one option clears the others; none is chosen at load.
  auto* options = new QButtonGroup(this);
  options->setExclusive(true);
  optByAddress = makeOption(frameSearchEngine, options, "optByAddress", QStringLiteral("By Address"),
                            twipsRect(3120, 300, 1335, 255));
  optByPhone =
      makeOption(frameSearchEngine, options, "optByPhone", QStringLiteral("By Phone"), twipsRect(4560, 300, 1455, 255));
  OptByName =
      makeOption(frameSearchEngine, options, "OptByName", QStringLiteral("By Name"), twipsRect(3120, 780, 1335, 255));
  optbyMisc = makeOption(frameSearchEngine, options, "optbyMisc", QStringLiteral("Misc Information"),
                         twipsRect(4560, 780, 1455, 255));

  // Right: the 26 letter buttons in two columns of 13.
  Frame1 = makeFrame(client, QStringLiteral("Frame1"), QString(), twipsRect(7530, 240, 1095, 5055));
  // Pointers to the members, so the loop below can fill each one in alphabetical order and the
  // connect loop further down can reach them again.
  QPushButton** letters[26] = {&cmdA, &cmdB, &cmdC, &CMDd, &cmdE, &cmdF, &cmdG, &cmdH, &cmdI,
                               &cmdJ, &cmdK, &cmdL, &cmdM, &cmdN, &cmdO, &cmdP, &cmdQ, &cmdR,
                               &cmdS, &cmdT, &cmdU, &cmdV, &cmdW, &cmdX, &cmdY, &cmdZ};
  for (int i = 0; i < 26; ++i) {
    const QString letter(QChar('A' + i));
    // D's member is named CMDd and every other letter is cmd plus the letter: for i = 3 the object
    // name is CMDd, and for i = 4 it is cmdE.
    const QString name = letter == QLatin1String("D") ? QStringLiteral("CMDd") : QStringLiteral("cmd") + letter;
    // For i = 3 (D): column 0 and row 3, so x = 120 and y = 150 + 3 * 375 = 1275. For i = 13 (N):
    // column 1 and row 0, so x = 120 + 480 = 600 and y = 150.
    const int column = i / 13, row = i % 13;
    *letters[i] = makeButton(Frame1, name, letter, twipsRect(120 + column * 480, 150 + row * 375, 375, 375),
                             msSansSerif(9.75, true));
  }

  QMenuBar* bar = menuBar();
  mnuFile = makeMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
  mnuExit = makeEntry(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));
  mnuDelete = makeMenu(bar, QStringLiteral("mnuDelete"), QStringLiteral("&Delete"));
  mnuDeleteCurrent = makeEntry(mnuDelete, QStringLiteral("mnuDeleteCurrent"), QStringLiteral("&Delete Current"));
  mnuDeleteAll = makeEntry(mnuDelete, QStringLiteral("mnuDeleteAll"), QStringLiteral("&Delete All"));

  connect(cmdReset, &QPushButton::clicked, this, handler(this, &frmCustBase::cmdReset_Click));
  for (QPushButton** b : letters) {
    // The letter is read back from the caption, so each caption must stay one plain letter: an
    // added mnemonic ampersand would make at(0) the ampersand.
    const QChar letter = (*b)->text().at(0);
    connect(*b, &QPushButton::clicked, this, handler([this, letter] { cmdLetter_Click(letter); }));
  }
  connect(dbGridCustBase, &BoundGrid::RowColChange, this, handler(this, &frmCustBase::dbGridCustBase_RowColChange));
  connect(cmdHelp, &QPushButton::clicked, this, handler(this, &frmCustBase::cmdHelp_Click));
  connect(cmdExit, &QPushButton::clicked, this, handler(this, &frmCustBase::cmdExit_Click));
  connect(mnuExit, &QAction::triggered, this, handler(this, &frmCustBase::mnuExit_Click));
  connect(cmdSearch, &QPushButton::clicked, this, handler(this, &frmCustBase::cmdSearch_Click));
  connect(cmdClear, &QPushButton::clicked, this, handler(this, &frmCustBase::cmdClear_Click));
  connect(cmdDelete, &QPushButton::clicked, this, handler(this, &frmCustBase::cmdDelete_Click));
  connect(mnuDeleteCurrent, &QAction::triggered, this, handler(this, &frmCustBase::mnuDeleteCurrent_Click));
  connect(mnuDeleteAll, &QAction::triggered, this, handler(this, &frmCustBase::mnuDeleteAll_Click));
}

void frmCustBase::Form_Load() {
  // The file has to be set before the first Refresh; the first record source is the full list.
  dbCustBase->setDatabaseName(ProgramFolder::databasePath());
  dbCustBase->setRecordSource(kAllEntries);
  dbCustBase->Refresh();
}

void frmCustBase::Form_Activate() { showAllEntries(); }

void frmCustBase::showAllEntries() {
  dbCustBase->setRecordSource(kAllEntries);
  dbCustBase->Refresh();
}

// For 'B' this gives select * from custbase where name like 'b*' with a trailing space; the letter
// is always lower-cased here.
QString frmCustBase::letterFilter(QChar letter) {
  return QStringLiteral("select * from custbase where name like '") + letter.toLower() + QStringLiteral("*' ");
}

void frmCustBase::cmdReset_Click() { showAllEntries(); }

// Replaces any search or earlier letter filter outright; the filters never combine.
void frmCustBase::cmdLetter_Click(QChar letter) {
  dbCustBase->setRecordSource(letterFilter(letter));
  dbCustBase->Refresh();
}

// Once on, the flag stays on while the window is loaded: nothing here
// turns it off again.
void frmCustBase::dbGridCustBase_RowColChange() { dbGridCustBase->setRecordSelectors(true); }

void frmCustBase::cmdHelp_Click() { Forms::show<frmHelp>(); }

void frmCustBase::cmdExit_Click() { unload(); }
void frmCustBase::mnuExit_Click() { unload(); }

// Pairs each search option with its column in custbase; which pair applies, and what happens when
// no option is chosen, is left to RunFrameSearch.
void frmCustBase::cmdSearch_Click() {
  RunFrameSearch(*dbCustBase, *dbGridCustBase, QStringLiteral("custbase"),
                 {{OptByName, QStringLiteral("name")},
                  {optByAddress, QStringLiteral("address")},
                  {optByPhone, QStringLiteral("phone")},
                  {optbyMisc, QStringLiteral("misc information")}},
                 txtSearch1->text());
}

// Unlike Reset, this also sets the database file again, empties the search box and puts back the
// grid caption.
void frmCustBase::cmdClear_Click() {
  dbCustBase->setDatabaseName(ProgramFolder::databasePath());
  txtSearch1->setText(QString());
  dbCustBase->setRecordSource(kAllEntries);
  dbCustBase->Refresh();
  dbGridCustBase->setCaption(kCaption);
}

void frmCustBase::cmdDelete_Click() { deleteCurrent(); }
void frmCustBase::mnuDeleteCurrent_Click() { deleteCurrent(); }

void frmCustBase::deleteCurrent() {
  Recordset& view = dbCustBase->recordset();
  // When the view is at both ends at once it has no rows. The message's answer is not read, and
  // nothing is deleted either way.
  if (view.BOF() && view.atEOF()) {
    MsgBox(kNoRecordsOnFileText, MsgStyle::OKCancel);
    return;
  }
  // Stops unless ConfirmRowChosen, given the grid and the view, returns true.
  if (!ConfirmRowChosen(*dbGridCustBase, view)) return;
  // The current row itself goes, by its place in the view: entries of the
  // same name are other customers' entries and stay.
  view.Delete();
  // Refresh reruns the record source in force, so a letter or search filter stays in place after
  // the deletion.
  dbCustBase->Refresh();
}

void frmCustBase::mnuDeleteAll_Click() {
  if (!ConfirmDeleteAll(dbCustBase->recordset())) return;
  // There is no where clause, so every row of custbase goes, not only the rows a filter shows.
  dbCustBase->Execute(QStringLiteral("DELETE * From custbase;"));
  dbCustBase->Refresh();
}

}  // namespace selvane
