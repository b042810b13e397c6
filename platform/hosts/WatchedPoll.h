#pragma once
// A host's poll of its own descriptors together with those the window system watches for modules
// above it. With none watched it is the host's poll as it stands, one call and no copy.
#include <poll.h>

#include <vector>

namespace sys {

// poll() over `own` (`count` of them) and `watched`, each keeping its `revents`; `watchedReady`
// tells whether one of `watched` became ready. Returns what poll() returns.
int PollWithWatched(pollfd* own, nfds_t count, std::vector<pollfd>& watched, int timeoutMs,
                    bool& watchedReady);

}  // namespace sys
