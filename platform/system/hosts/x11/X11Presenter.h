#pragma once
// Copies damaged parts of a window's surface to the server: through a shared memory segment the
// size of the client area when MIT-SHM works, else in PutImage requests under the request limit.
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "../../Geometry.h"
#include "../../Region.h"
#include "../../Surface.h"
#include "X11Display.h"

namespace sys::x11 {

class Presenter {
 public:
  Presenter(Display& display, xcb_window_t window);
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

  // The client area took a new size; the segment is made anew at the next Present. A segment
  // lent out as a surface stays until the next Lend, as its borrower still draws into it.
  void Resize(Size client);
  void Present(const Surface& surface, const Region& damage);
  // The segment itself, `size` pixels, for the window system to draw into, so that presenting
  // copies nothing; null without MIT-SHM or when the server's byte order differs.
  std::uint32_t* Lend(Size size);
  // Blocks until the server has finished reading the segment, before it is written or freed.
  void WaitForServer();

 private:
  bool EnsureSegment();
  void ReleaseSegment();
  void CopyToSegment(const Surface& surface, const Rect& r);
  void PutShm(const Rect& r);
  void PutPlain(const Surface& surface, const Rect& r);

  Display& display_;
  xcb_window_t window_;
  xcb_gcontext_t gc_ = 0;
  Size client_;

  xcb_shm_seg_t segment_ = 0;
  std::uint8_t* segmentData_ = nullptr;
  Size segmentSize_;
  bool lent_ = false;
  // Puts sent since the server was last known to be done with the segment.
  bool serverReading_ = false;

  std::vector<std::uint32_t> chunk_;
};

}  // namespace sys::x11
