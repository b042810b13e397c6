#pragma once
// Watches one X window from the outside (weston's output, drawn by its X11 back end): DAMAGE
// says when its contents change, GetImage reads pixels of it, XTEST moves the X pointer (which
// moves weston's). The pixels are the server's raw values: compared only with others read here.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

class OutputWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // Connects to $DISPLAY and watches `window`; throws std::runtime_error without a server, the
  // window, DAMAGE or XTEST.
  explicit OutputWatch(xcb_window_t window);
  ~OutputWatch();
  OutputWatch(const OutputWatch&) = delete;
  OutputWatch& operator=(const OutputWatch&) = delete;

  // `count` pixels of row `y` from column `x` on; empty where they cannot be read (off the
  // window).
  std::vector<std::uint32_t> ReadRow(int x, int y, int count);
  // Moves the pointer by (dx, dy) as a mouse does, pressed buttons held.
  void MovePointerBy(int dx, int dy);
  // Waits until row `y` from column `x` on shows `pixels`, checking after each change of the
  // window's contents; false if the deadline passes first.
  bool WaitForRow(int x, int y, const std::vector<std::uint32_t>& pixels,
                  Clock::time_point deadline);

 private:
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_damage_damage_t damage_ = 0;
  std::uint8_t damageEventBase_ = 0;
};

}  // namespace bench
