/*
 * Runs the help window: a fixed table pairs each category name with its text, the editable combo
 * lists those names in table order, and the large text box shows one text at a time. Loading puts
 * the start text in the box; "&Find Now" replaces it with the text looked up by whatever the
 * combo's edit field holds. The lookup is static and needs no loaded window, so other code can ask
 * for a text or the category list directly. A name that matches nothing falls back to the table's
 * first text, so the lookup never comes back empty.
 */
#include "settings_help/frmHelp.h"

#include <QWidget>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/twips.h"

namespace selvane {

namespace {

// One help entry, held as Latin-1 C strings and converted with fromLatin1 each time it is read.
struct Topic {
  const char* category;
  const char* text;
};

// The texts keep their wording, blanks and spellings as the users know them.
const Topic kTopics[] = {
    {"Records(Adding)",
     "To Add a new appointment click the Add New button, fill in all the information for the appointment  in the "
     "text boxes on the bottom, then click the Update button."},
    {"Records(Deleting)",
     "To Delete an appointment from the databasefirst select the record you want to delete then either choose the "
     "delete button or the delete current record from the delete menu.  Note: Deleting a record from the "
     "Appointments records will not delete it from the History records thus a record of the appointment "
     "information is kept for later viewing."},
    {"Records(Editing)",
     "Select the record you want to edit from the chart then make your changes in the text boxes on the bottom "
     "then click the update button"},
    {"Records(Searching)",
     "There are seperate search engines for the present appointments, History and the customer base.They all "
     "function the same way: First Select the Field you want to search, Then after typing your key word in box, "
     "push the Search button. You can Also use the WILD CARD character * when unsure of spelling. Example: To find "
     "all Customer Names that start with {Wil} Would be Wil* .It could return William or Wilburt Etc...To find "
     "words ending with {son} You could search on *son wich could return words like Tamberson or Jackson etc...and "
     "You can also put your key word(s) between two WILD CARD characters like: *he came by* will return a phrase "
     "from a comments Field containing the words {he came by}. Or use on one word like this: *ance* will return "
     "all words containing the letters {anc} in them - distance,Nancy, etc...For a new Search clear keyword box "
     "and start over.After Finding Your Selection, You Can Edit, or delete the Service call if you wish, however "
     "Keep the Search menu up As long as you wish to work with Your Selected record, because the Exit button will "
     "clear your search and return you to Global view of all Service Records"},
    {"Late Moniter",
     "When you enable the Late Moniter it will search the present appointments once per minute and warn you if "
     "there is an appointment that still exists whose time is past the present time. After being notified of a "
     "late call they can be easily found by choosing [check for lates] from the [Appointment menu]. Then you can "
     "remove or make any necessary adjustments to its scheduled time.You can enable moniter on when selvane starts "
     "(look under the  settings settings menu)"},
    {"Checking for late appointments",
     " After being notified of a late call they can be easily found by choosing [check for lates] from the "
     "[Appointment menu]. Then you can remove or make any necessary adjustments to its scheduled time."},
    {"Field entrys",
     "Field entrys can be set for frequent customers, employees or invoice numbers. see settings menu."},
    {"Directory",
     "The Directory can be accessed from the menu bar. It keeps the name,phone and address of from every customer "
     "that you have ever taken an appointment for. You can edit or delete records, search them, or add a special "
     "note under the misc. info field"},
    {"Password", "You can set a password for selvane so that only you can access it. look under settings."},
};

// Set as the combo's edit text with no item selected; it matches no category, so "&Find Now" on it
// shows the first topic's text.
const QString kChooseCategory = QStringLiteral("Choose a  Help Category");

// The two runs of blanks are the only spacing between the title and the instruction; the
// word-wrapping box decides where the pieces fall.
QString startText() {
  return QString(32, QLatin1Char(' ')) + QStringLiteral("Selvane Help Library") + QString(55, QLatin1Char(' ')) +
         QStringLiteral("Choose the category and click Find Now");
}

// Times New Roman is not on every system: any serif face stands in.
QFont helpFont() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  // Twelve-point bold, whichever face is found.
  font.setPointSize(12);
  font.setBold(true);
  return font;
}

}  // namespace

// Built once on the first call from kTopics, in table order; the combo's items and helpText's
// search follow that same order.
const QStringList& frmHelp::categories() {
  static const QStringList names = [] {
    QStringList out;
    for (const Topic& t : kTopics) out << QString::fromLatin1(t.category);
    return out;
  }();
  return names;
}

// A linear, case-sensitive comparison against each category: "password" or "Password " (trailing
// blank) matches nothing and falls through to kTopics[0].
QString frmHelp::helpText(const QString& category) {
  for (const Topic& t : kTopics)
    if (category == QLatin1String(t.category)) return QString::fromLatin1(t.text);
  return QString::fromLatin1(kTopics[0].text);
}

frmHelp::frmHelp() : Form(QStringLiteral("frmHelp")) {
  setWindowTitle(QStringLiteral("Selvane Help"));
  QWidget* client = makeClientArea();
  setFont(msSansSerif());
  // Place of the frame on the screen; size of the window.
  move(twips(1515), twips(1725));
  // Sets only the starting size; nothing here fixes it, unlike a window that calls setFixedSize.
  resize(twips(6690), twips(4140));

  txtHelp = new QPlainTextEdit(client);
  txtHelp->setObjectName(QStringLiteral("txtHelp"));
  txtHelp->setFont(helpFont());
  // The long one-line texts wrap at the box's width; with no horizontal bar, only the always-shown
  // vertical bar scrolls.
  txtHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtHelp->setGeometry(twipsRect(120, 120, 6495, 3375));

  cbHelp = new QComboBox(client);
  cbHelp->setObjectName(QStringLiteral("cbHelp"));
  // Editable, but typed text never becomes a new item: the list stays exactly the categories.
  cbHelp->setEditable(true);
  cbHelp->setInsertPolicy(QComboBox::NoInsert);
  // The text is matched exactly as typed: no completion may change it.
  cbHelp->setCompleter(nullptr);
  cbHelp->addItems(categories());
  // No category is picked at the start; the prompt shows in the edit field instead.
  cbHelp->setCurrentIndex(-1);
  cbHelp->setEditText(kChooseCategory);
  cbHelp->setGeometry(twipsRect(1440, 3720, 2535, 315));

  Command1 =
      makeButton(client, QStringLiteral("Command1"), QStringLiteral("&Find Now"), twipsRect(4320, 3600, 1215, 495));

  // Focus moves from the text to the combo, then to the button.
  setTabOrder(txtHelp, cbHelp);
  setTabOrder(cbHelp, Command1);

  connect(Command1, &QPushButton::clicked, this, handler(this, &frmHelp::Command1_Click));
}

// Runs on each load, and a window loads anew after it is unloaded, so text written in by the
// search window lasts only until the next load or "&Find Now".
void frmHelp::Form_Load() { txtHelp->setPlainText(startText()); }

// For an editable combo, currentText is the edit field's text, whether picked from the list or
// typed.
void frmHelp::Command1_Click() { txtHelp->setPlainText(helpText(cbHelp->currentText())); }

}  // namespace selvane
