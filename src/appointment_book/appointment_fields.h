#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

namespace selvane {

// The ten fields of an appointment as the main window shows them.
enum class AppointmentField { Invoice, Done, Employee, TimeTaken, Time, Day, Customer, Address, Phone, Comments };

inline constexpr std::size_t kAppointmentFieldCount = 10;

// Where one field lives: its control on the main window, its column in
// calls and in History, and what the add, edit and delete steps do to it.
struct AppointmentFieldEntry {
  AppointmentField field;
  const char* control;        // objectName of its control
  const char* callsColumn;    // also the column its control is bound to
  const char* historyColumn;  // nullptr: History keeps no such column
  int gridColumn;             // its place among the main grid's columns
  bool clearedAtAddStart;     // emptied when an add starts
  bool clearedAtDelete;       // emptied when the current appointment is deleted
  bool openForEntry;          // enabled while an add or an edit is pending
};

// In the order the steps that lock the fields walk them: a field that holds
// the keyboard focus hands it down the tab order as it is locked, so this
// order decides where the focus goes, and stays as it is.
inline constexpr std::array<AppointmentFieldEntry, kAppointmentFieldCount> kAppointmentFields{{
    {AppointmentField::Invoice, "txtInvoice", "Invoice", "Invoice", 8, true, false, true},
    {AppointmentField::Done, "cbDone", "Done", nullptr, 9, false, false, true},
    {AppointmentField::Employee, "DBCEmployee", "Employee", "Employee", 2, true, true, true},
    // No step of the program writes the time taken: it stays locked.
    {AppointmentField::TimeTaken, "txtTimeTaken", "Time_Taken", "Time_Taken", 7, true, true, false},
    {AppointmentField::Time, "txtSTime", "Time", "time", 1, true, true, true},
    {AppointmentField::Day, "cbSchedDay", "Day", "day", 0, true, true, true},
    {AppointmentField::Customer, "DBCCustomerName", "Customer Name", "Customer Name", 3, true, true, true},
    {AppointmentField::Address, "txtAddress", "Address", "Address", 4, true, true, true},
    {AppointmentField::Phone, "txtPhone", "Phone", "Phone", 5, true, true, true},
    {AppointmentField::Comments, "txtComments", "Comments", "Comments", 6, true, true, true},
}};

constexpr std::size_t indexOf(AppointmentField f) { return static_cast<std::size_t>(f); }

// Each field's row sits at the field's own index, so a field finds its
// row without a search.
constexpr bool rowsInFieldOrder() {
  for (std::size_t i = 0; i < kAppointmentFields.size(); ++i)
    if (indexOf(kAppointmentFields[i].field) != i) return false;
  return true;
}
static_assert(rowsInFieldOrder());

constexpr const AppointmentFieldEntry& entryOf(AppointmentField f) { return kAppointmentFields[indexOf(f)]; }

// The calls columns in the main grid's order.
QStringList callsGridColumns();

// An appointment's texts, one for each field.
class Appointment {
 public:
  const QString& operator[](AppointmentField f) const { return texts_[indexOf(f)]; }
  QString& operator[](AppointmentField f) { return texts_[indexOf(f)]; }

 private:
  std::array<QString, kAppointmentFieldCount> texts_;
};

}  // namespace selvane
