/*
 * Runs a one-field search of the main window's appointments and puts back the full list
 * afterwards. The constructor lays out the controls in twips: a key-word box, four buttons, and a
 * frame holding eight exclusive options. Search hands the main window's Data1 and DBGridCalls to
 * RunFrameSearch, together with each option's calls column and the typed key word. Clear and Exit
 * both restore the unfiltered record source and the grid caption. Help fills the shared help
 * window with the search instructions.
 */
#include "appointment_book/frmSearch1.h"

#include "appointment_book/frmSelvane.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/shared_texts.h"
#include "platform/table_commands.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "settings_help/frmHelp.h"

namespace selvane {

namespace {

// The unfiltered record source that Clear and Exit give back to the main window's Data1.
const QString kAllAppointments = QStringLiteral("Select * From calls");

}  // namespace

frmSearch1::frmSearch1() : Form(QStringLiteral("frmSearch1")) {
  setWindowTitle(QStringLiteral("SEARCH ENGINE"));
  setFont(msSansSerif());
  // Place of the frame on the screen; size of the window.
  move(twips(1485), twips(4440));
  resize(twips(5880), twips(1860));

  QWidget* client = makeClientArea();

  Label1 = makeLabel(client, QStringLiteral("Label1"), QStringLiteral("Key Word(s) :"), twipsRect(720, 240, 1455, 255),
                     msSansSerif(9.75, true));

  txtSearch1 = makeTextBox(client, QStringLiteral("txtSearch1"), twipsRect(120, 600, 2895, 285));

  cmdSearch1 =
      makeButton(client, QStringLiteral("cmdSearch1"), QStringLiteral("&Search"), twipsRect(120, 1080, 735, 375));
  cmdClear = makeButton(client, QStringLiteral("cmdClear"), QStringLiteral("&Clear"), twipsRect(840, 1080, 735, 375));
  cmdHelp = makeButton(client, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), twipsRect(1560, 1080, 735, 375));
  cmdExit = makeButton(client, QStringLiteral("cmdExit"), QStringLiteral("&Exit"), twipsRect(2280, 1080, 735, 375));

  frameSearchOptions = makeFrame(client, QStringLiteral("frameSearchOptions"), QStringLiteral("Search By :"),
                                 twipsRect(3120, 240, 2535, 1455), msSansSerif(9.75, true));

  // Places inside the frame: the left column at 3240 and the right at 4320
  // in the window, the rows at 600, 840, 1080 and 1320.
  constexpr int kFrameLeft = 3120, kFrameTop = 240;
  // The frame's own coordinates come out as columns 120 and 1200, and rows 360, 600, 840 and 1080.
  const int columnX[2] = {3240 - kFrameLeft, 4320 - kFrameLeft};
  const int rowY[4] = {600 - kFrameTop, 840 - kFrameTop, 1080 - kFrameTop, 1320 - kFrameTop};
  auto* options = new QButtonGroup(this);
  options->setExclusive(true);
  // The frame's caption is bold; its options are in the window's own face.
  auto option = [&](const char* name, const QString& caption, int column, int row) {
    // A left option is 4320 - 3240 - 15 = 1065 twips wide, so it stops just short of the right
    // column. A right option is 2535 - 1200 - 60 = 1275 wide, so it ends 60 twips inside the
    // frame.
    const int width = column == 0 ? 4320 - 3240 - 15 : 2535 - columnX[1] - 60;
    return makeOption(frameSearchOptions, options, QLatin1String(name), caption,
                      twipsRect(columnX[column], rowY[row], width, 255), msSansSerif());
  };
  // The left column reads Name, Address, Phone, Comments from top to bottom. The right column
  // reads Employee, Time, Day, Time Taken.
  optByName = option("optByName", QStringLiteral("&Name"), 0, 0);
  optByAddress = option("optByAddress", QStringLiteral("&Address"), 0, 1);
  optByPhone = option("optByPhone", QStringLiteral("&Phone"), 0, 2);
  optByTime = option("optByTime", QStringLiteral("&Time"), 1, 1);
  optByTimeTaken = option("optByTimeTaken", QStringLiteral("&Time Taken"), 1, 3);
  optByDay = option("optByDay", QStringLiteral("D&ay"), 1, 2);
  optByEmployee = option("optByEmployee", QStringLiteral("&Employee"), 1, 0);
  optByComments = option("optByComments", QStringLiteral("&Comments"), 0, 3);

  // Tab order follows this list, not the layout on screen: after the key-word box come Search,
  // Exit and Help, then the options, and Clear comes last.
  QWidget* order[] = {txtSearch1, cmdSearch1,     cmdExit,  cmdHelp,       optByName,     optByAddress, optByPhone,
                      optByTime,  optByTimeTaken, optByDay, optByEmployee, optByComments, cmdClear};
  // Each control is linked to the one before it, so the 13 controls make 12 links.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  txtSearch1->setFocus();

  connect(cmdSearch1, &QPushButton::clicked, this, handler(this, &frmSearch1::cmdSearch1_Click));
  connect(cmdClear, &QPushButton::clicked, this, handler(this, &frmSearch1::cmdClear_Click));
  connect(cmdExit, &QPushButton::clicked, this, handler(this, &frmSearch1::cmdExit_Click));
  connect(cmdHelp, &QPushButton::clicked, this, handler(this, &frmSearch1::cmdHelp_Click));
}

// The eight options cover every field except Invoice and Done, so those two can't be searched.
// Each column name matches that field's calls column.
void frmSearch1::cmdSearch1_Click() {
  frmSelvane& main = Forms::get<frmSelvane>();
  // Tested in this order; the group lets only one be chosen anyway.
  RunFrameSearch(*main.Data1, *main.DBGridCalls, QStringLiteral("calls"),
                 {{optByName, QStringLiteral("Customer Name")},
                  {optByAddress, QStringLiteral("Address")},
                  {optByPhone, QStringLiteral("Phone")},
                  {optByTime, QStringLiteral("Time")},
                  {optByTimeTaken, QStringLiteral("Time_Taken")},
                  {optByDay, QStringLiteral("Day")},
                  {optByEmployee, QStringLiteral("Employee")},
                  {optByComments, QStringLiteral("Comments")}},
                 txtSearch1->text());
}

// The record source is put back first, and the refresh then lists every row again. Only after that
// does the caption say the full view is back.
void frmSearch1::showAllAppointments() {
  frmSelvane& main = Forms::get<frmSelvane>();
  main.Data1->setRecordSource(kAllAppointments);
  main.Data1->Refresh();
  main.DBGridCalls->setCaption(kAllAppointmentsCaption);
}

// Clear leaves the window open for a new key word.
void frmSearch1::cmdClear_Click() {
  txtSearch1->setText(QString());
  showAllAppointments();
}

// The full view is restored before the unload, so the main window is never left filtered once this
// window is gone.
void frmSearch1::cmdExit_Click() {
  showAllAppointments();
  unload();
}

// The help window's text is replaced on every press, whatever it showed before.
void frmSearch1::cmdHelp_Click() {
  frmHelp& help = Forms::show<frmHelp>();
  help.txtHelp->setPlainText(searchHelpText());
}

// Static, so it reads nothing from the window's controls.
QString frmSearch1::searchHelpText() {
  return QStringLiteral(
      "First Select the Field you want to search, Then after typing your key word in box, push the Search button. "
      "You can Also use the WILD CARD character * when unsure of spelling. Example: To find all Customer Names that "
      "start with {Wil} Would be Wil* .It could return William or Wilburt Etc...To find words ending with {son} You "
      "could search on *son wich could return words like Tamberson or Jackson etc...and You can also put your key "
      "word(s) between two WILD CARD characters like: *he came by* will return a phrase from a comments Field "
      "containing the words {he came by}. Or use on one word like this: *ance* will return all words containing the "
      "letters {anc} in them - distance, Nancy, etc...For a new Search clear keyword box and start over.After Finding "
      "Your Selection, You Can Edit, or delete the Service call if you wish, however Keep the Search menu up As long "
      "as you wish to work with Your Selected record, because the Exit button will clear your search and return you "
      "to Global view of all Service Records ");
}

}  // namespace selvane
