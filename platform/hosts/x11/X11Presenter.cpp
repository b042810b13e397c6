#include "X11Presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "X11Clock.h"

namespace sys::x11 {

namespace {

// Room left in a request for the PutImage header, big-request length included.
constexpr std::uint32_t kPutImageHeaderBytes = 32;

void CopyPixels(std::uint32_t* dst, const std::uint32_t* src, int count, bool swapBytes) {
  if (!swapBytes) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
    return;
  }
  for (int i = 0; i < count; ++i) dst[i] = __builtin_bswap32(src[i]);
}

}  // namespace

Presenter::Presenter(Display& display, xcb_window_t window) : display_(display), window_(window) {}

Presenter::~Presenter() {
  ReleaseSegment();
  if (gc_) xcb_free_gc(display_.conn, gc_);
}

void Presenter::Resize(Size client) {
  client_ = client;
  const bool holds = segment_.size.cx >= client.cx && segment_.size.cy >= client.cy;
  if (segment_.data && !holds && !lent_) ReleaseSegment();
}

LentMemory Presenter::Lend(Size size, Size capacity) {
  if (!display_.shm || display_.swapPixelBytes) return {};
  if (!lent_ || !segment_.data || segment_.size != capacity) {
    // The old segment goes only once the new one is there: the borrower's surface points into it
    // until it is given the new one, and keeps doing so if there is none.
    Segment made;
    if (!MakeSegment(capacity, made) && (capacity == size || !MakeSegment(size, made))) return {};
    if (lent_ && segment_.data) {
      const int rows = std::min(lentSize_.cy, size.cy);
      const std::size_t bytes = static_cast<std::size_t>(std::min(lentSize_.cx, size.cx)) * 4;
      for (int y = 0; y < rows; ++y) {
        std::memcpy(made.data + static_cast<std::size_t>(y) * made.size.cx * 4,
                    segment_.data + static_cast<std::size_t>(y) * segment_.size.cx * 4, bytes);
      }
    }
    ReleaseSegment();
    segment_ = made;
  }
  lent_ = true;
  lentSize_ = size;
  return {reinterpret_cast<std::uint32_t*>(segment_.data), segment_.size};
}

void Presenter::Present(const Surface& surface, const Region& damage) {
  const Rect visible = surface.Bounds().Intersect(Rect{0, 0, client_.cx, client_.cy});
  if (visible.IsEmpty() || damage.IsEmpty()) return;
  if (!gc_) {
    // Made on first use: the window exists on the server by then.
    gc_ = xcb_generate_id(display_.conn);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(display_.conn, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  }
  long pixels = 0;
  for (const Rect& damaged : damage.Rects()) {
    const Rect r = damaged.Intersect(visible);
    pixels += static_cast<long>(r.Width()) * r.Height();
  }
  if (pixels == 0) return;
  // Drawing into a lent segment waited for the server already; there is nothing to copy. A
  // segment lent out is never copied into: its borrower may still draw there. A small damage
  // goes in plain requests, which leave nothing for the next drawing to wait for: a clock's tick
  // then wakes the program once, not again for the server's reply.
  const bool direct =
      lent_ && reinterpret_cast<const std::uint8_t*>(surface.Data()) == segment_.data;
  const bool shm = direct ? pixels > kPlainPresentPixels || PutSettled()
                          : pixels > kPlainPresentPixels && !lent_ && display_.shm &&
                                CopySegmentFor({visible.Width(), visible.Height()});
  if (shm && !direct) WaitForServer();
  for (const Rect& damaged : damage.Rects()) {
    const Rect r = damaged.Intersect(visible);
    if (r.IsEmpty()) continue;
    if (shm) {
      if (!direct) CopyToSegment(surface, r);
      PutShm(r);
    } else {
      PutPlain(surface, r);
    }
  }
  // Nothing is asked of the server now: an answer would wake the program for nothing. Whoever
  // next writes into the segment first makes sure the server is done with it.
  if (shm) {
    serverReading_ = true;
    lastSharedPutMs_ = MonotonicMs();
  }
  xcb_flush(display_.conn);
}

bool Presenter::CopySegmentFor(Size size) {
  if (segment_.data && segment_.size.cx >= size.cx && segment_.size.cy >= size.cy) return true;
  if (size == refused_) return false;
  ReleaseSegment();
  if (!MakeSegment(size, segment_)) {
    refused_ = size;
    return false;
  }
  return true;
}

bool Presenter::MakeSegment(Size size, Segment& made) {
  if (size.cx <= 0 || size.cy <= 0) return false;
  const std::size_t bytes = static_cast<std::size_t>(size.cx) * size.cy * 4;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* data = shmat(id, nullptr, 0);
  if (data == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  const xcb_shm_seg_t segment = xcb_generate_id(display_.conn);
  xcb_generic_error_t* error = xcb_request_check(
      display_.conn,
      xcb_shm_attach_checked(display_.conn, segment, static_cast<std::uint32_t>(id), 1));
  // Once both sides are attached the id is no longer needed; the segment goes with the last
  // detach, even if the program dies.
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    // A server on another machine cannot reach our memory: use plain requests from now on.
    std::free(error);
    shmdt(data);
    display_.shm = false;
    return false;
  }
  made = {segment, static_cast<std::uint8_t*>(data), size};
  return true;
}

void Presenter::ReleaseSegment() {
  if (!segment_.data) return;
  // The server keeps its own mapping until it detaches, so ours can go at once; only writes
  // into the segment have to wait for the server.
  serverReading_ = false;
  xcb_shm_detach(display_.conn, segment_.id);
  shmdt(segment_.data);
  segment_ = {};
  lent_ = false;
  lentSize_ = {};
}

bool Presenter::PutSettled() const {
  // The difference, not the numbers: sequence numbers wrap.
  if (display_.eventRead &&
      static_cast<std::int32_t>(display_.eventSequence - lastSharedPutSequence_) >= 0)
    return true;
  return MonotonicMs() - lastSharedPutMs_ >= kPutSettledMs;
}

bool Presenter::ServerMayRead() const {
  return serverReading_ && !PutSettled();
}

void Presenter::WaitForServer() {
  if (!ServerMayRead()) {
    serverReading_ = false;
    return;
  }
  // Requests run in order: the answer to this one comes after the puts before it are done.
  std::free(xcb_get_input_focus_reply(display_.conn, xcb_get_input_focus(display_.conn), nullptr));
  serverReading_ = false;
}

void Presenter::CopyToSegment(const Surface& surface, const Rect& r) {
  auto* base = reinterpret_cast<std::uint32_t*>(segment_.data);
  for (int y = r.top; y < r.bottom; ++y) {
    CopyPixels(base + static_cast<std::size_t>(y) * segment_.size.cx + r.left,
               surface.Row(y) + r.left, r.Width(), display_.swapPixelBytes);
  }
}

void Presenter::PutShm(const Rect& r) {
  lastSharedPutSequence_ =
      xcb_shm_put_image(display_.conn, window_, gc_, static_cast<std::uint16_t>(segment_.size.cx),
                        static_cast<std::uint16_t>(segment_.size.cy),
                        static_cast<std::uint16_t>(r.left), static_cast<std::uint16_t>(r.top),
                        static_cast<std::uint16_t>(r.Width()),
                        static_cast<std::uint16_t>(r.Height()), static_cast<std::int16_t>(r.left),
                        static_cast<std::int16_t>(r.top), display_.depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                        0, segment_.id, 0)
          .sequence;
}

void Presenter::PutPlain(const Surface& surface, const Rect& r) {
  const std::uint32_t maxPixels =
      (std::max(display_.maxRequestBytes, 4096u) - kPutImageHeaderBytes) / 4;
  const int tileWidth = static_cast<int>(std::min<std::uint32_t>(r.Width(), maxPixels));
  const int tileRows = static_cast<int>(maxPixels / static_cast<std::uint32_t>(tileWidth));
  for (int x = r.left; x < r.right; x += tileWidth) {
    const int w = std::min(tileWidth, r.right - x);
    for (int y = r.top; y < r.bottom; y += tileRows) {
      const int h = std::min(tileRows, r.bottom - y);
      const std::size_t pixels = static_cast<std::size_t>(w) * h;
      // Grown only: shrinking and growing again would clear the pixels about to be copied over.
      if (chunk_.size() < pixels) chunk_.resize(pixels);
      for (int row = 0; row < h; ++row) {
        CopyPixels(chunk_.data() + static_cast<std::size_t>(row) * w, surface.Row(y + row) + x, w,
                   display_.swapPixelBytes);
      }
      xcb_put_image(display_.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                    static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h),
                    static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, display_.depth,
                    static_cast<std::uint32_t>(pixels * 4),
                    reinterpret_cast<const std::uint8_t*>(chunk_.data()));
    }
  }
}

}  // namespace sys::x11
