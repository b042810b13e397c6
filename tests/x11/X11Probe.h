#pragma once
// The test's own connection to the server, to see what the host did as another client would.
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"

namespace x11test {

class Probe {
 public:
  explicit Probe(const std::string& display);
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe();

  bool Ok() const { return conn_ && !xcb_connection_has_error(conn_); }
  xcb_connection_t* Conn() const { return conn_; }
  xcb_window_t Root() const { return root_; }

  xcb_atom_t Atom(const std::string& name);
  std::string AtomName(xcb_atom_t atom);

  struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    int format = 0;
    std::string bytes;                 // format 8
    std::vector<std::uint32_t> items;  // format 32
  };
  std::optional<Property> Get(xcb_window_t window, const std::string& name);

  void SetCardinals(xcb_window_t window, const std::string& name, xcb_atom_t type,
                    const std::vector<std::uint32_t>& values);
  void SetString(xcb_window_t window, const std::string& name, const std::string& value);

  sys::Size WindowSize(xcb_window_t window);
  bool IsViewable(xcb_window_t window);
  // The window's pixels as 0x00RRGGBB, rows top-down; empty if they cannot be read.
  std::vector<std::uint32_t> Pixels(xcb_window_t window, const sys::Rect& r);

  // Receives what clients send to the root window for the window manager, and the broadcasts
  // sent to the root for every client (start-up notices).
  void ListenToRoot();
  struct Message {
    xcb_window_t window = 0;
    std::string type;
    int format = 32;
    std::vector<std::uint32_t> data;  // format 32
    std::string bytes;                // format 8: the 20 bytes
  };
  // The client messages that reached the root so far.
  std::vector<Message> RootMessages();

  // The pointer's picture where it is now (XFixes): rows of 0xAARRGGBB and the hot spot.
  struct Cursor {
    int width = 0, height = 0;
    sys::Point hotSpot;
    std::vector<std::uint32_t> argb;
  };
  std::optional<Cursor> CursorImage();
  void MovePointer(xcb_window_t window, sys::Point at);

  // The first key whose core mapping has `keysym` in any group or level, 0 if none has.
  xcb_keycode_t Keycode(std::uint32_t keysym);
  // A key going down or up, as the keyboard sends it.
  struct KeyStroke {
    std::uint32_t keysym;
    bool down;
  };
  // Sends the strokes through XTEST in one flush, so that the server takes them as one burst
  // with no gap, and waits until it has. False if a keysym has no key or there is no XTEST.
  bool SendKeys(const std::vector<KeyStroke>& strokes);
  // A key that has no keysym at all, 0 if every key has one.
  xcb_keycode_t SpareKeycode();
  // Gives the key these keysyms through the core protocol, as xmodmap does.
  void MapKey(xcb_keycode_t keycode, const std::vector<std::uint32_t>& keysyms);
  // Presses and releases the keys in order, each held while the next ones go down: {Shift_L, a}
  // is Shift down, a down, a up, Shift up.
  bool SendChord(const std::vector<std::uint32_t>& keysyms);

  void SendProtocol(xcb_window_t window, const std::string& protocol);
  // A window manager's _NET_WM_SYNC_REQUEST before it resizes the window: the number in the low
  // and high halves of data[2] and data[3]; `format` other than 32 makes it malformed.
  void SendSyncRequest(xcb_window_t window, std::uint64_t value, int format = 32);
  // The value of a SYNC counter, or nothing when it is no counter.
  std::optional<std::int64_t> CounterValue(std::uint32_t counter);
  // A window manager's synthetic ConfigureNotify, as after moving the window's frame.
  void SendConfigureNotify(xcb_window_t window, const sys::Rect& r);
  // A press of button 1 that another client made up (SendEvent) at server time `time`.
  void SendSyntheticPress(xcb_window_t window, xcb_timestamp_t time);
  // The server's time now, as the next event it makes will carry.
  xcb_timestamp_t ServerTime();
  xcb_window_t Parent(xcb_window_t window);
  // A window manager's _NET_WM_PING; the answer comes to the root with the window in data[2].
  void Ping(xcb_window_t window);
  void Focus(xcb_window_t window);
  void Resize(xcb_window_t window, sys::Size size);
  // Makes the server tell the window's owner that all its pixels must be drawn again, as when a
  // window that covered it goes away.
  void ExposeAll(xcb_window_t window);
  void Sync();

 private:
  std::string display_;
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  bool syncStarted_ = false;
};

}  // namespace x11test
