#pragma once
// The main window's own controls, for its layout and its handlers only.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <variant>

#include "appointment_book/appointment_fields.h"
#include "appointment_book/frmSelvane.h"
#include "platform/bound_combo.h"
#include "platform/bound_text.h"
#include "platform/controls.h"

namespace selvane {

// The control showing one appointment field; the three kinds share text,
// setText and bindTo without sharing a base that has them.
class FieldControl {
 public:
  using Kind = std::variant<BoundLineEdit*, BoundCombo*, BoundTextEdit*>;
  FieldControl() = default;
  template <class T>
  FieldControl(T* control) : control_(control) {}

  QWidget* widget() const {
    return std::visit([](auto* c) -> QWidget* { return c; }, control_);
  }
  QString text() const {
    return std::visit([](auto* c) { return c->text(); }, control_);
  }
  void setText(const QString& text) const {
    std::visit([&](auto* c) { c->setText(text); }, control_);
  }
  void bindTo(DataSource* source, const QString& field) const {
    std::visit([&](auto* c) { c->bindTo(source, field); }, control_);
  }

 private:
  Kind control_;
};

// The late monitor's lamp: off, on, and warning of a late appointment.
inline constexpr int kLampOff = Colour::Black;
inline constexpr int kLampOn = Colour::Green;
inline constexpr int kLampWarning = Colour::Red;

struct frmSelvane::Ui {
  // The appointment's fields, in the order of the field table.
  std::array<FieldControl, kAppointmentFieldCount> fields;
  FieldControl& field(AppointmentField f) { return fields[indexOf(f)]; }
  const FieldControl& field(AppointmentField f) const { return fields[indexOf(f)]; }

  BoundLineEdit* txtSTime;

  QLineEdit* txtRecCount;
  FittingLabel* picTime;
  FittingLabel* picDate;

  QGroupBox* frameMoniter;
  QPushButton* cmdMoniter;
  QLineEdit* txtMoniter;

  QPushButton* cmdFirst;
  QPushButton* cmdPrevious;
  QPushButton* cmdNext;
  QPushButton* cmdLast;

  QPushButton* cmdExit;
  QPushButton* cmd1Delete;
  QPushButton* cmdNew;
  QPushButton* cmdEdit;

  QTimer* Timer1;  // clock
  QTimer* Timer2;  // late monitor
  QTimer* Timer3;  // record count

  QAction* mnuRefresh;
  QAction* mnuPrint;
  QAction* mnuExit;
  QAction* mnuSearchServiceCalls;
  QAction* mnuAppointmentHistory;
  QAction* munuSearchCustDirectory;
  QAction* mnuDeleteCurrent;
  QAction* mnuDeleteAll;
  QAction* mnuCustBase;
  QAction* mnuCheckForOverDue;
  QAction* mnuViewHistory;
  QAction* mnuSettings;
  QAction* mnuSelvaneHelp;
  QAction* mnuReportProblems;
  QAction* mnuAbout;
};

}  // namespace selvane
