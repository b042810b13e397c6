#pragma once
// Copies damaged parts of a window's surface to the server: a large damage through a shared
// memory segment that holds the client area when MIT-SHM works; a small one, or any without
// MIT-SHM, in PutImage requests under the request limit. Those carry the pixels in the request,
// so drawing goes on at once, where a segment may be written again only after the server's reply
// that it has read it, or once the put has settled (kPutSettledMs).
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "Host.h"
#include "Region.h"
#include "Surface.h"
#include "X11Display.h"

namespace sys::x11 {

class Presenter {
 public:
  Presenter(Display& display, xcb_window_t window);
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

  // Damage of at most this many pixels goes in plain requests, unless the window draws into the
  // segment and the last put through it has settled.
  static constexpr long kPlainPresentPixels = 65536;
  // A put through the segment is read once an event comes that the server sent after carrying it
  // out: each event holds the sequence number of the last request done. One this old is taken as
  // read too, without asking the server: a running
  // server has long read it, and one stalled that long shows nothing new meanwhile. Drawing into
  // the segment is put again after, so the window ends right either way; at worst a frame shows
  // part of the next one early. A clock's tick, a second after the last, then costs one put of a
  // few bytes, where a plain request carries every pixel through the socket.
  static constexpr std::int64_t kPutSettledMs = 500;

  // The client area took a new size. A segment lent out as a surface stays until the next Lend
  // that succeeds, as its borrower still draws into it.
  void Resize(Size client);
  void Present(const Surface& surface, const Region& damage);
  // A segment for the window system to draw into, so that presenting copies nothing: the one lent
  // before when it has `capacity`, else a new one of `capacity` (or of `size` when that cannot be
  // had) holding what the old one held. No pixels without MIT-SHM, when the server's byte order
  // differs, or when no segment can be had, and then the one lent before stays as it was.
  LentMemory Lend(Size size, Size capacity);
  // Blocks until the server has finished reading the segment, before it is written or freed.
  void WaitForServer();
  // Whether the server may still read the segment: a wait is due before drawing into it.
  bool ServerMayRead() const;

 private:
  struct Segment {
    xcb_shm_seg_t id = 0;
    std::uint8_t* data = nullptr;
    Size size;  // rows size.cx pixels apart, size.cy of them
  };
  // A segment of `size` pixels that both sides have attached, or none.
  bool MakeSegment(Size size, Segment& made);
  void ReleaseSegment();
  // Makes the segment that surfaces are copied into fit `size`; false when there is none.
  bool CopySegmentFor(Size size);
  void CopyToSegment(const Surface& surface, const Rect& r);
  void PutShm(const Rect& r);
  void PutPlain(const Surface& surface, const Rect& r);

  Display& display_;
  xcb_window_t window_;
  xcb_gcontext_t gc_ = 0;
  Size client_;

  Segment segment_;
  bool lent_ = false;
  Size lentSize_;  // the borrower's surface, the part of the segment to carry over
  // A size no segment could be had for, not asked for again until another size is needed.
  Size refused_;
  // Puts sent since the server was last known to be done with the segment, the last at
  // lastSharedPutMs_ (monotonic).
  bool serverReading_ = false;
  std::int64_t lastSharedPutMs_ = 0;
  std::uint32_t lastSharedPutSequence_ = 0;
  bool PutSettled() const;

  std::vector<std::uint32_t> chunk_;
};

}  // namespace sys::x11
