#include "appointment_book/stored_password.h"
// placeholder: the password gate comes with its own work
namespace selvane {
QString MakeStoredPassword(const QString& text) { return text; }
bool PasswordMatches(const QString& typed, const QString& stored) { return typed == stored; }
bool IsHashForm(const QString&) { return false; }
}  // namespace selvane
