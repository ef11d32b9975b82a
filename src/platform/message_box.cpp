#include "platform/message_box.h"
// placeholder
namespace selvane {
MsgAnswer MsgBox(const QString&, int, const QString&) { return MsgAnswer::OK; }
}  // namespace selvane
