// The floor of the benchmarks: the least a program can do to show a window.
// Plain, it maps a window of ArrowPair's size and caption, presents one frame of the form colour
// through MIT-SHM (as the X11 host presents its surfaces) and then sleeps in the event loop until
// the window is closed. With --tick it takes DeskClock's client size and caption and presents a
// new frame once a second, on a CLOCK_MONOTONIC timerfd: the floor of a window redrawn by a
// one-second timer. With --press it answers each press of a mouse button as ArrowPair's list does
// a click on a row or on the spin button's lower half: the row selected before and the one
// selected now are redrawn, and only their rectangle is presented.
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint8_t kFaceRed = 212, kFaceGreen = 208, kFaceBlue = 200;

struct Look {
  std::uint16_t width;
  std::uint16_t height;
  const char* caption;
};
constexpr Look kStill = {362, 185, "Использование компонента ArrowPair"};
constexpr Look kTicking = {374, 131, "Цифровые часы"};

// The square that changes on every tick, away from the start-up probe at (181, 92).
constexpr int kMarkLeft = 8, kMarkTop = 8, kMarkSize = 24;

// ArrowPair's list: the client area of its list box and its rows, in window coordinates. A
// press on a row selects it; a press elsewhere, as on the spin button's lower half, selects the
// next row. The selected row has the highlight colour, the others keep the form colour, so that
// the start-up probe at (181, 92) holds until the first press.
constexpr int kListLeft = 127, kListTop = 34, kListWidth = 116, kRowHeight = 13, kRows = 10;
constexpr std::uint8_t kHighlightRed = 10, kHighlightGreen = 36, kHighlightBlue = 106;

enum class Mode { Still, Ticking, Pressing };

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

int Fail(const char* what) {
  std::fprintf(stderr, "bare_xcb: %s\n", what);
  return 1;
}

// Places an 8-bit channel value under a visual's channel mask.
std::uint32_t PlaceChannel(std::uint8_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = __builtin_ctz(mask);
  int bits = __builtin_popcount(mask);
  std::uint32_t scaled = bits >= 8 ? std::uint32_t(value) << (bits - 8) : value >> (8 - bits);
  return (scaled << shift) & mask;
}

const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id) {
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
       xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
         xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == id) return visuals.data;
    }
  }
  return nullptr;
}

int BitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats)) {
    if (formats.data->depth == depth) return formats.data->bits_per_pixel;
  }
  return 0;
}

// A shared-memory image of the whole window, attached to the server.
class ShmFrame {
 public:
  ~ShmFrame() {
    if (seg_ != 0) xcb_shm_detach(conn_, seg_);
    if (data_ != nullptr) shmdt(data_);
  }

  bool Attach(xcb_connection_t* conn, std::size_t bytes) {
    conn_ = conn;
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* data = shmat(id, nullptr, 0);
    if (data == reinterpret_cast<void*>(-1)) {
      shmctl(id, IPC_RMID, nullptr);
      return false;
    }
    data_ = static_cast<std::uint8_t*>(data);
    seg_ = xcb_generate_id(conn);
    Reply<xcb_generic_error_t> error(
        xcb_request_check(conn, xcb_shm_attach_checked(conn, seg_, id, 0)));
    // Once both sides are attached the segment can be marked for removal; it then goes away
    // with the last detach, even if this process dies.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
      seg_ = 0;
      return false;
    }
    return true;
  }

  std::uint8_t* Data() const { return data_; }
  xcb_shm_seg_t Segment() const { return seg_; }

 private:
  xcb_connection_t* conn_ = nullptr;
  std::uint8_t* data_ = nullptr;
  xcb_shm_seg_t seg_ = 0;
};

// The server's pixel value of an RGB colour, as the bytes of the shared image hold it.
class PixelFormat {
 public:
  PixelFormat(const xcb_setup_t* setup, const xcb_visualtype_t* visual)
      : visual_(visual), bigEndian_(setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST) {}

  void Store(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t* out) const {
    const std::uint32_t value = PlaceChannel(red, visual_->red_mask) |
                                PlaceChannel(green, visual_->green_mask) |
                                PlaceChannel(blue, visual_->blue_mask);
    for (int b = 0; b < 4; ++b) out[b] = std::uint8_t(value >> (bigEndian_ ? 24 - 8 * b : 8 * b));
  }

 private:
  const xcb_visualtype_t* visual_;
  bool bigEndian_;
};

void FillRect(std::uint8_t* data, std::size_t stride, int left, int top, int width, int height,
              const std::uint8_t pixel[4]) {
  for (int y = top; y < top + height; ++y) {
    std::uint8_t* row = data + std::size_t(y) * stride + std::size_t(left) * 4;
    for (int x = 0; x < width; ++x) std::memcpy(row + 4 * x, pixel, 4);
  }
}

// A one-second CLOCK_MONOTONIC timer whose expiries are read from a descriptor, so that the
// loop sleeps in poll() between ticks.
class TickTimer {
 public:
  ~TickTimer() {
    if (fd_ >= 0) close(fd_);
  }

  bool Start() {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd_ < 0) return false;
    itimerspec period{};
    period.it_interval.tv_sec = 1;
    period.it_value.tv_sec = 1;
    return timerfd_settime(fd_, 0, &period, nullptr) == 0;
  }

  int Fd() const { return fd_; }

  // Consumes the expiries; a late wakeup that covers several still makes one frame, as the
  // window system makes one WM_TIMER of them.
  bool Expired() {
    std::uint64_t count = 0;
    return read(fd_, &count, sizeof count) == sizeof count && count > 0;
  }

 private:
  int fd_ = -1;
};

// Everything between connecting and disconnecting, so that the frame is detached first.
int Run(xcb_connection_t* conn, int screenNumber, Mode mode) {
  const bool ticking = mode == Mode::Ticking;
  const Look look = ticking ? kTicking : kStill;
  const xcb_setup_t* setup = xcb_get_setup(conn);
  auto screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;
  const xcb_visualtype_t* visual = FindVisual(screen, screen->root_visual);
  int bpp = BitsPerPixel(setup, screen->root_depth);
  if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || bpp != 32) {
    return Fail("needs a 24- or 32-bit TrueColor screen");
  }

  const char* atomNames[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING"};
  constexpr int kAtomCount = 4;
  xcb_intern_atom_cookie_t atomCookies[kAtomCount];
  for (int i = 0; i < kAtomCount; ++i) {
    atomCookies[i] = xcb_intern_atom(conn, 0, std::strlen(atomNames[i]), atomNames[i]);
  }
  const xcb_query_extension_reply_t* shmExtension = xcb_get_extension_data(conn, &xcb_shm_id);
  xcb_atom_t atoms[kAtomCount] = {};
  for (int i = 0; i < kAtomCount; ++i) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(conn, atomCookies[i], nullptr));
    if (reply) atoms[i] = reply->atom;
  }
  const xcb_atom_t wmProtocols = atoms[0], wmDelete = atoms[1], netWmName = atoms[2],
                   utf8String = atoms[3];
  if (shmExtension == nullptr || !shmExtension->present) {
    return Fail("the X server has no MIT-SHM");
  }

  // No background: the server must not paint the window, so that the only pixels of the form
  // colour are the ones this program presents.
  xcb_window_t window = xcb_generate_id(conn);
  std::uint32_t values[] = {
      XCB_BACK_PIXMAP_NONE,
      XCB_EVENT_MASK_EXPOSURE |
          (mode == Mode::Pressing ? std::uint32_t{XCB_EVENT_MASK_BUTTON_PRESS} : 0u)};
  xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, look.width, look.height,
                    0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
  const std::uint32_t captionBytes = std::uint32_t(std::strlen(look.caption));
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, utf8String, 8,
                      captionBytes, look.caption);
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, netWmName, utf8String, 8, captionBytes,
                      look.caption);
  constexpr char wmClass[] = "bare_xcb\0Bare_xcb";
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      sizeof(wmClass), wmClass);
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, wmProtocols, XCB_ATOM_ATOM, 32, 1,
                      &wmDelete);

  const std::size_t stride = std::size_t(look.width) * 4;
  ShmFrame frame;
  if (!frame.Attach(conn, stride * look.height)) {
    return Fail("cannot attach a shared-memory image");
  }
  const PixelFormat format(setup, visual);
  std::uint8_t face[4], marks[2][4], highlight[4];
  format.Store(kFaceRed, kFaceGreen, kFaceBlue, face);
  format.Store(kHighlightRed, kHighlightGreen, kHighlightBlue, highlight);
  format.Store(0, 0, 0, marks[0]);
  format.Store(255, 255, 255, marks[1]);
  FillRect(frame.Data(), stride, 0, 0, look.width, look.height, face);

  TickTimer timer;
  if (ticking && !timer.Start()) return Fail("cannot start a one-second timerfd");

  xcb_gcontext_t gc = xcb_generate_id(conn);
  std::uint32_t gcValues[] = {0};
  xcb_create_gc(conn, gc, window, XCB_GC_GRAPHICS_EXPOSURES, gcValues);
  xcb_map_window(conn, window);
  xcb_flush(conn);

  // Each frame goes out whole, as DeskClock's label covers its whole client area.
  auto present = [&] {
    xcb_shm_put_image(conn, window, gc, look.width, look.height, 0, 0, look.width, look.height, 0,
                      0, screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, frame.Segment(), 0);
    xcb_flush(conn);
  };

  int selected = -1;
  // Selects a row: it and the one selected before are redrawn, and their rectangle presented.
  auto select = [&](int row) {
    if (row == selected || row < 0 || row >= kRows) return;
    int top = row, bottom = row;
    if (selected >= 0) {
      FillRect(frame.Data(), stride, kListLeft, kListTop + selected * kRowHeight, kListWidth,
               kRowHeight, face);
      top = selected < top ? selected : top;
      bottom = selected > bottom ? selected : bottom;
    }
    FillRect(frame.Data(), stride, kListLeft, kListTop + row * kRowHeight, kListWidth, kRowHeight,
             highlight);
    selected = row;
    const int y = kListTop + top * kRowHeight, height = (bottom - top + 1) * kRowHeight;
    xcb_shm_put_image(conn, window, gc, look.width, look.height, kListLeft, std::uint16_t(y),
                      kListWidth, std::uint16_t(height), kListLeft, std::int16_t(y),
                      screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, frame.Segment(), 0);
    xcb_flush(conn);
  };

  int status = 1;
  int ticks = 0;
  bool open = true;
  pollfd fds[2] = {{xcb_get_file_descriptor(conn), POLLIN, 0}, {timer.Fd(), POLLIN, 0}};
  while (open) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(conn)) {
      Reply<xcb_generic_event_t> event(raw);
      std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_EXPOSE) {
        auto* expose = reinterpret_cast<xcb_expose_event_t*>(event.get());
        if (expose->count == 0) present();  // the frame covers the whole window: present once
      } else if (type == XCB_BUTTON_PRESS) {
        auto* press = reinterpret_cast<xcb_button_press_event_t*>(event.get());
        const bool inList = press->event_x >= kListLeft &&
                            press->event_x < kListLeft + kListWidth && press->event_y >= kListTop &&
                            press->event_y < kListTop + kRows * kRowHeight;
        select(inList ? (press->event_y - kListTop) / kRowHeight : selected + 1);
      } else if (type == XCB_CLIENT_MESSAGE) {
        auto* message = reinterpret_cast<xcb_client_message_event_t*>(event.get());
        if (message->type == wmProtocols && message->data.data32[0] == wmDelete) {
          status = 0;
          open = false;
          break;
        }
      }
    }
    if (!open || xcb_connection_has_error(conn)) break;
    // A negative descriptor (no timer in the plain mode) is skipped by poll().
    if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if ((fds[1].revents & POLLIN) != 0 && timer.Expired()) {
      // A second has passed since the last put: the server has long read the segment.
      FillRect(frame.Data(), stride, kMarkLeft, kMarkTop, kMarkSize, kMarkSize, marks[ticks++ % 2]);
      present();
    }
  }
  xcb_free_gc(conn, gc);
  xcb_destroy_window(conn, window);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::Still;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tick") == 0) {
      mode = Mode::Ticking;
    } else if (std::strcmp(argv[i], "--press") == 0) {
      mode = Mode::Pressing;
    } else {
      std::fprintf(stderr, "usage: bare_xcb [--tick | --press]\n");
      return 2;
    }
  }
  int screenNumber = 0;
  xcb_connection_t* conn = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(conn)) {
    xcb_disconnect(conn);
    return Fail("cannot connect to the X server");
  }
  int status = Run(conn, screenNumber, mode);
  xcb_disconnect(conn);
  return status;
}
