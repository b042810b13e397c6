#include "WatchedPoll.h"

namespace sys {

int PollWithWatched(pollfd* own, nfds_t count, std::vector<pollfd>& watched, int timeoutMs,
                    bool& watchedReady) {
  watchedReady = false;
  if (watched.empty()) return poll(own, count, timeoutMs);
  // One array for one call; kept between waits, so that a loop that watches allocates once.
  static std::vector<pollfd> all;
  all.assign(own, own + count);
  all.insert(all.end(), watched.begin(), watched.end());
  const int ready = poll(all.data(), all.size(), timeoutMs);
  for (nfds_t i = 0; i < count; ++i) own[i].revents = all[i].revents;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    watched[i].revents = ready > 0 ? all[count + i].revents : 0;
    if (watched[i].revents) watchedReady = true;
  }
  return ready;
}

}  // namespace sys
