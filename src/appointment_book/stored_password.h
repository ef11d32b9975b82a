#pragma once
#include <QString>
#include <optional>

namespace selvane {

// The stored form of the start-up password: "" or "0" (no password), a
// salted one-way hash of the text the user set, or - from an earlier
// version - the text itself in clear.
QString MakeStoredPassword(const QString& text);
// MakeStoredPassword, except that when the memory for the hash cannot be
// had it says so in a message and gives nothing: the caller keeps the
// password as it was, and the program goes on.
std::optional<QString> TryMakeStoredPassword(const QString& text);
// Whether the typed text is the password the stored value stands for.
// Throws std::bad_alloc when the memory for the hash cannot be had: then
// the typed text was not checked, and is neither right nor wrong.
bool PasswordMatches(const QString& typed, const QString& stored);
// PasswordMatches, except that when the memory for the check cannot be
// had it says so in a message and gives nothing: the caller neither lets
// the user in nor calls the text wrong, and the program goes on.
std::optional<bool> TryPasswordMatches(const QString& typed, const QString& stored);
// Whether a stored value stands for no password ("" or "0").
bool IsNoPassword(const QString& stored);
// Whether a stored value is in hash form (and not "", "0" or clear text).
bool IsHashForm(const QString& stored);

}  // namespace selvane
