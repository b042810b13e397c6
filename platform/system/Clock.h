#pragma once
// The local wall-clock time, as the classic call gives it.
#include "Host.h"

namespace sys {

using SYSTEMTIME = LocalDateTime;

// The local date and time to the millisecond, from the host's clock in the user's time zone.
void GetLocalTime(SYSTEMTIME* time);

}  // namespace sys
