#include "platform/twips.h"
// placeholder
namespace selvane {
int twips(int v) { return v / 15; }
QRect twipsRect(int l, int t, int w, int h) { return QRect(twips(l), twips(t), twips(w), twips(h)); }
}  // namespace selvane
