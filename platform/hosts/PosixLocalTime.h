#pragma once
// The real clock's local time on a POSIX system, in the time zone as it stands at each reading:
// replacing the zone file (/etc/localtime, or the file TZ names) shows on the next reading.
#include <time.h>

#include <string>

#include "Host.h"

namespace sys {

// The file the C library takes the zone from, as glibc resolves TZ: /etc/localtime when TZ is
// unset; otherwise TZ without a leading ':', under TZDIR (default /usr/share/zoneinfo) when it is
// not an absolute path, and "Universal" when TZ is empty. A TZ that is a rule ("JST-9") names a
// file that does not exist.
std::string ZoneFilePath();

// The local date and time of `when`, after a stat of the zone file: when the file or TZ changed
// since the last reading, the zone is read afresh first.
LocalDateTime LocalTimeAt(const timespec& when);

// LocalTimeAt the real-time clock's present.
LocalDateTime RealLocalTime();

}  // namespace sys
