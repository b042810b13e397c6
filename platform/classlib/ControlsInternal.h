#pragma once
// What the control files share among themselves and nobody else uses.
#include "Controls.h"

// Drops the record that `c` holds the mouse, without letting go of the native capture: `c` is
// going, or its window already lost the mouse.
void ForgetCaptureControl(const TControl* c);
