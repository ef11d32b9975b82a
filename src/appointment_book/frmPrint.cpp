#include "appointment_book/frmPrint.h"

#include <QTableView>

#include <QLayout>

#include "platform/fitting_delegate.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/program_folder.h"
#include "platform/twips.h"

namespace selvane {

frmPrint::frmPrint() : Form(QStringLiteral("frmPrint")) {
  setWindowTitle(QStringLiteral("Appointment Schedule"));
  setFont(msSansSerif());
  resize(twips(9435), twips(6450));

  QWidget* client = makeClientArea();

  Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("calls"), this);

  // The grid is a little larger than the window, so that it fills it; its
  // columns are wider than the window, so the image cuts the last ones.
  DBGridPrint = new BoundGrid(QStringLiteral("DBGridPrint"), client);
  DBGridPrint->setGeometry(twipsRect(0, 0, 9495, 6495));
  // A printout is a picture of the rows: no cell is marked as current, from
  // the binding on.
  DBGridPrint->table()->setSelectionMode(QAbstractItemView::NoSelection);
  DBGridPrint->table()->setFocusPolicy(Qt::NoFocus);
  // Each whole column shows its whole text: a time or a day a little wider
  // than its column prints a little smaller rather than cut short.
  DBGridPrint->table()->setItemDelegate(new FittingCellDelegate(DBGridPrint->table()));
  DBGridPrint->bind(Data1, {QStringLiteral("Day"), QStringLiteral("Time"), QStringLiteral("Employee"),
                            QStringLiteral("Customer Name"), QStringLiteral("Address"), QStringLiteral("Phone"),
                            QStringLiteral("Comments"), QStringLiteral("Time_Taken")});
  DBGridPrint->setColumnWidths({870, 1650, 1545, 1545, 1545, 1095, 1545, 1545});
  DBGridPrint->setScrollBarsShown(false);
  DBGridPrint->setRecordSelectors(false);
  DBGridPrint->setCaption(QString());
  DBGridPrint->setCellFont(msSansSerif());
  DBGridPrint->setHeaderFont(msSansSerif());
}

void frmPrint::Form_Load() { Data1->setDatabaseName(ProgramFolder::databasePath()); }

void frmPrint::PrintForm() {
  // The window is never shown: its layout is settled here so that the
  // grid fills it as it would on the screen, with its view listed.
  completeViews();
  ensurePolished();
  if (layout()) layout()->activate();
  try {
    Printer::print(*this);
  } catch (const PrintError& e) {
    // Losing a printout is no reason to end the program and with it any
    // appointment being typed in the main window.
    MsgBox(QString::fromStdString(e.what()), MsgStyle::OKOnly + MsgStyle::Exclamation);
  }
}

}  // namespace selvane
