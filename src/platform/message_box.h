#pragma once
#include <QString>

namespace selvane {

// The platform's message box: style is the sum of the button set (0 OK,
// 1 OK and Cancel, 4 Yes and No) and the icon (48 exclamation, 64
// information). Returns the answer.
enum class MsgAnswer { OK = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

namespace MsgStyle {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Exclamation = 48;
constexpr int Information = 64;
}  // namespace MsgStyle

// A real modal box (objectName "MsgBox") that waits for the answer; it
// belongs to the program's active window (or the last one that was) and
// stays in front of it, and is wide enough for its title. Its buttons read
// "OK", "Cancel", "&Yes", "&No", "&Retry"; the first is the default.
// Escape or the close box answers Cancel or No where the box has one.
MsgAnswer MsgBox(const QString& text, int style = MsgStyle::OKOnly, const QString& title = QStringLiteral("Selvane"));

}  // namespace selvane
