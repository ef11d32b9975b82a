#pragma once

namespace selvane {

// What every window of the program looks like unless it says otherwise:
// the stand-in for MS Sans Serif 8.25 as the face of every control, and
// disabled captions in dark grey that stays readable on the grey window
// backs, as the classic platform draws them.
void applyClassicLook();

}  // namespace selvane
