#pragma once
#include <QString>

namespace selvane {

// The stored form of the start-up password: "" or "0" (no password), a
// salted one-way hash of the text the user set, or - from an earlier
// version - the text itself in clear.
QString MakeStoredPassword(const QString& text);
bool PasswordMatches(const QString& typed, const QString& stored);
// Whether a stored value is in hash form (and not "", "0" or clear text).
bool IsHashForm(const QString& stored);

}  // namespace selvane
