#include <QPalette>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "platform/beep.h"
#include "platform/controls.h"
#include "platform/window_registry.h"

// The late monitor keeps no state of its own: its look (button caption, lamp
// colour, frame caption) is its state, and the button's caption decides what
// a click does.
namespace selvane {

namespace {

// Every late-monitor row whose time has passed and that is not done; the
// engine compares `when` as a point in time and 'no' in any letter case.
const QString kLateQuery = QStringLiteral("Select * From overdue Where when < Now () and done = 'no';");

const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");
const QString kReset = QStringLiteral("reset");
const QString kFrameCaption = QStringLiteral("Late Moniter");
const QString kWarningCaption = QStringLiteral("WARNING!");

constexpr int kBlack = 0x000000;
constexpr int kGreen = 0x00FF00;
constexpr int kRed = 0x0000FF;

}  // namespace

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
