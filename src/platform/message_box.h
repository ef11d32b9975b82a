#pragma once
#include <QString>

namespace selvane {

// The platform's message box: style is the sum of the button set (0 OK,
// 1 OK and Cancel, 4 Yes and No) and the icon (48 exclamation, 64
// information). Returns the answer.
enum class MsgAnswer { OK = 1, Cancel = 2, Yes = 6, No = 7 };

MsgAnswer MsgBox(const QString& text, int style = 0, const QString& title = QStringLiteral("Selvane"));

}  // namespace selvane
