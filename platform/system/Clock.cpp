/*
 * Copies the host's local time to the caller; a null pointer returns before WindowSystem is asked.
 */
#include "Clock.h"

#include "WindowSystem.h"

namespace sys {

void GetLocalTime(SYSTEMTIME* time) {
  if (time) *time = WindowSystem::Get().TheHost().LocalTime();
}

}  // namespace sys
