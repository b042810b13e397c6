/*
 * Acts as a second X client beside the host under test: it reads back what the server holds
 * (properties, geometry, pixels, cursor, counters) and plays the window manager, the user or
 * another program by sending events, fake input and requests. Queries wait for their reply and
 * turn a failed one into an empty, zero or null result. Methods that change or send something end
 * in Sync, so the server has handled the request on return, though the host may not have read its
 * events yet. One connection carries all of this except ServerTime, and events queue on it until
 * RootMessages drains them.
 */
#include "X11Probe.h"

#include <xcb/sync.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace x11test {

Probe::Probe(const std::string& display) : display_(display) {
  int screen = 0;
  conn_ = xcb_connect(display.c_str(), &screen);
  // A failed connection has no setup data to read, so root_ is left alone. xcb_connect does not
  // return null even then, which is why the destructor disconnects without a check.
  if (xcb_connection_has_error(conn_)) return;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
}

Probe::~Probe() {
  xcb_disconnect(conn_);
}

xcb_atom_t Probe::Atom(const std::string& name) {
  // The 0 for only_if_exists makes the server create an unknown name, so asking for an atom no
  // client has used still yields one.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      conn_, xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

std::string Probe::AtomName(xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(conn_, xcb_get_atom_name(conn_, atom), nullptr);
  std::string name;
  if (reply) name.assign(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
  std::free(reply);
  return name;
}

// Null both when the window lacks the property (the reply's type is then None) and when the
// request fails, as for a destroyed window. The length limit counts 4-byte units, so 1 << 20
// allows 4 MiB.
std::optional<Probe::Property> Probe::Get(xcb_window_t window, const std::string& name) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      conn_, xcb_get_property(conn_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
      nullptr);
  std::optional<Property> result;
  if (reply && reply->type != XCB_ATOM_NONE) {
    Property p;
    p.type = reply->type;
    p.format = reply->format;
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
    const int length = xcb_get_property_value_length(reply);
    if (p.format == 8) p.bytes.assign(data, static_cast<std::size_t>(length));
    if (p.format == 32) {
      // XCB packs 32-bit items in 4 bytes each on every platform, and the reported length is in
      // bytes: 20 bytes make 5 items.
      p.items.resize(static_cast<std::size_t>(length) / 4);
      std::memcpy(p.items.data(), data, p.items.size() * 4);
    }
    result = std::move(p);
  }
  std::free(reply);
  return result;
}

void Probe::SetCardinals(xcb_window_t window, const std::string& name, xcb_atom_t type,
                         const std::vector<std::uint32_t>& values) {
  // With format 32 the length argument counts items, not bytes.
  xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window, Atom(name), type, 32,
                      static_cast<std::uint32_t>(values.size()), values.data());
  Sync();
}

void Probe::SetString(xcb_window_t window, const std::string& name, const std::string& value) {
  xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window, Atom(name), XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(value.size()), value.data());
  Sync();
}

sys::Size Probe::WindowSize(xcb_window_t window) {
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window), nullptr);
  sys::Size size;
  if (reply) size = {reply->width, reply->height};
  std::free(reply);
  return size;
}

// Viewable is more than mapped: every ancestor must be mapped too. A window that is already gone
// gives false, so this can be polled while windows come and go.
bool Probe::IsViewable(xcb_window_t window) {
  xcb_get_window_attributes_reply_t* reply =
      xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, window), nullptr);
  const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// The server refuses a rectangle that reaches outside the window or a window that is not viewable;
// the result is then empty, which a polling caller sees as not equal yet.
std::vector<std::uint32_t> Probe::Pixels(xcb_window_t window, const sys::Rect& r) {
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      conn_,
      xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(r.left),
                    static_cast<std::int16_t>(r.top), static_cast<std::uint16_t>(r.Width()),
                    static_cast<std::uint16_t>(r.Height()), ~0u),
      nullptr);
  std::vector<std::uint32_t> pixels;
  const std::size_t count = static_cast<std::size_t>(r.Width()) * r.Height();
  // Accepts just 4 bytes a pixel without row padding: 362 x 185 is 66970 pixels, so 267880 bytes.
  // The check also keeps the copy below within the reply.
  if (reply && static_cast<std::size_t>(xcb_get_image_data_length(reply)) == count * 4) {
    pixels.resize(count);
    std::memcpy(pixels.data(), xcb_get_image_data(reply), count * 4);
    // At depth 24 the top byte carries no colour, so it is cleared to let values compare as
    // 0xRRGGBB.
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  }
  std::free(reply);
  return pixels;
}

// Must come before the messages of interest are sent, since the server keeps none for late
// listeners. Substructure notification is what brings in client messages that programs address to
// the window manager through the root.
void Probe::ListenToRoot() {
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
  Sync();
}

// Takes what has arrived without waiting, and discards queued events of other kinds. AtomName
// makes a round trip inside the loop, which can queue further events; the loop picks those up as
// well.
std::vector<Probe::Message> Probe::RootMessages() {
  std::vector<Message> messages;
  while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
    // The top bit marks events sent by a client, as client messages are, so it has to be masked
    // off before comparing.
    if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
      Message message{m->window, AtomName(m->type), m->format, {}, {}};
      if (m->format == 8) {
        // A client message always carries 20 bytes of data, read here as 20 characters or five
        // 32-bit values; shorter text keeps its trailing bytes.
        message.bytes.assign(reinterpret_cast<const char*>(m->data.data8), 20);
      } else {
        message.data.assign(m->data.data32, m->data.data32 + 5);
      }
      messages.push_back(std::move(message));
    }
    std::free(e);
  }
  return messages;
}

// Gives the cursor displayed at this moment, so the pointer must already be over the window whose
// cursor is wanted; MovePointer puts it there.
std::optional<Probe::Cursor> Probe::CursorImage() {
  // XFixes answers nothing before it has been told the client's version.
  std::free(xcb_xfixes_query_version_reply(conn_, xcb_xfixes_query_version(conn_, 4, 0), nullptr));
  xcb_xfixes_get_cursor_image_reply_t* reply =
      xcb_xfixes_get_cursor_image_reply(conn_, xcb_xfixes_get_cursor_image(conn_), nullptr);
  if (!reply) return std::nullopt;
  Cursor cursor;
  cursor.width = reply->width;
  cursor.height = reply->height;
  cursor.hotSpot = {reply->xhot, reply->yhot};
  const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply);
  cursor.argb.assign(pixels, pixels + xcb_xfixes_get_cursor_image_cursor_image_length(reply));
  std::free(reply);
  return cursor;
}

void Probe::MovePointer(xcb_window_t window, sys::Point at) {
  // With no source window the move is unconditional, and the target is relative to the window's
  // origin.
  xcb_warp_pointer(conn_, XCB_NONE, window, 0, 0, 0, 0, static_cast<std::int16_t>(at.x),
                   static_cast<std::int16_t>(at.y));
  Sync();
}

namespace {

// The first keycode, from the last one down when `fromTheTop`, whose keysyms `matches` takes; 0
// when none does.
xcb_keycode_t FindKeycode(xcb_connection_t* conn, bool fromTheTop,
                          const std::function<bool(const xcb_keysym_t*, int)>& matches) {
  const xcb_setup_t* setup = xcb_get_setup(conn);
  const std::uint8_t first = setup->min_keycode;
  // Keycodes lie between 8 and 255, so the count is at most 248 and fits the byte the request
  // takes.
  const int count = setup->max_keycode - first + 1;
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
      conn, xcb_get_keyboard_mapping(conn, first, static_cast<std::uint8_t>(count)), nullptr);
  xcb_keycode_t found = 0;
  if (reply) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perKey = reply->keysyms_per_keycode;
    for (int i = 0; i < count && !found; ++i) {
      // With 248 keycodes from 8 on, a search from the top starts at index 247, keycode 255. The
      // keysyms are one flat table, each key's row starting at key * perKey.
      const int key = fromTheTop ? count - 1 - i : i;
      if (matches(syms + key * perKey, perKey)) found = static_cast<xcb_keycode_t>(first + key);
    }
  }
  std::free(reply);
  return found;
}

}  // namespace

// Matches a keysym in any column, so a and A find the same key. The modifier needed for the column
// is left to the caller, who sends it as a stroke of its own.
xcb_keycode_t Probe::Keycode(std::uint32_t keysym) {
  return FindKeycode(conn_, false, [keysym](const xcb_keysym_t* syms, int n) {
    return std::find(syms, syms + n, keysym) != syms + n;
  });
}

xcb_keycode_t Probe::SpareKeycode() {
  return FindKeycode(conn_, true, [](const xcb_keysym_t* syms, int n) {
    return std::all_of(syms, syms + n, [](xcb_keysym_t s) { return s == XCB_NO_SYMBOL; });
  });
}

// Column 0 is the plain keysym and column 1 the shifted one. The keymap belongs to the server, so
// the change reaches every client, which the server tells with a MappingNotify.
void Probe::MapKey(xcb_keycode_t keycode, const std::vector<std::uint32_t>& keysyms) {
  xcb_change_keyboard_mapping(conn_, 1, keycode, static_cast<std::uint8_t>(keysyms.size()),
                              keysyms.data());
  Sync();
}

// Fake keys go wherever the focus is, so Focus comes first.
bool Probe::SendKeys(const std::vector<KeyStroke>& strokes) {
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(conn_, &xcb_test_id);
  if (!xtest || !xtest->present) return false;
  std::vector<xcb_keycode_t> keycodes;
  // All keycodes are looked up before anything is sent: a missing key then fails with no modifier
  // left held down, and no round trip separates the strokes of the burst.
  for (const KeyStroke& stroke : strokes) {
    keycodes.push_back(Keycode(stroke.keysym));
    if (!keycodes.back()) return false;
  }
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    // The time argument is a delay here, and XCB_CURRENT_TIME is 0, so the strokes follow each
    // other without a gap.
    xcb_test_fake_input(conn_, strokes[i].down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycodes[i],
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
  Sync();
  return true;
}

bool Probe::SendChord(const std::vector<std::uint32_t>& keysyms) {
  std::vector<KeyStroke> strokes;
  for (const std::uint32_t sym : keysyms) strokes.push_back({sym, true});
  // Released in reverse order: Control, Shift, a becomes three presses in that order, then a,
  // Shift and Control going up.
  for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it) strokes.push_back({*it, false});
  return SendKeys(strokes);
}

void Probe::SendProtocol(xcb_window_t window, const std::string& protocol) {
  // An X event is 32 bytes on the wire and xcb_send_event reads that many, whatever the size of
  // the event's struct; zeroing leaves unset fields defined.
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_client_message_event_t*>(buffer);
  event->response_type = XCB_CLIENT_MESSAGE;
  event->format = 32;
  event->window = window;
  event->type = Atom("WM_PROTOCOLS");
  event->data.data32[0] = Atom(protocol);
  event->data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers to the client that created the window, whatever
  // events that client selected.
  xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_NO_EVENT, buffer);
  Sync();
}

void Probe::SendSyncRequest(xcb_window_t window, std::uint64_t value, int format) {
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_client_message_event_t*>(buffer);
  event->response_type = XCB_CLIENT_MESSAGE;
  event->format = static_cast<std::uint8_t>(format);
  event->window = window;
  event->type = Atom("WM_PROTOCOLS");
  event->data.data32[0] = Atom("_NET_WM_SYNC_REQUEST");
  event->data.data32[1] = XCB_CURRENT_TIME;
  // The 64-bit value travels as low half, then high half: 0x100000002 is sent as 2, then 1.
  event->data.data32[2] = static_cast<std::uint32_t>(value);
  event->data.data32[3] = static_cast<std::uint32_t>(value >> 32);
  xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_NO_EVENT, buffer);
  Sync();
}

std::optional<std::int64_t> Probe::CounterValue(std::uint32_t counter) {
  // The SYNC extension expects its initialize request before any other, once per connection.
  if (!syncStarted_) {
    std::free(xcb_sync_initialize_reply(
        conn_, xcb_sync_initialize(conn_, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION),
        nullptr));
    syncStarted_ = true;
  }
  xcb_generic_error_t* error = nullptr;
  xcb_sync_query_counter_reply_t* reply =
      xcb_sync_query_counter_reply(conn_, xcb_sync_query_counter(conn_, counter), &error);
  std::free(error);
  if (!reply) return std::nullopt;
  // The high half is signed; going through uint32 stops its sign from spreading before the shift.
  // hi -1 with lo 0xFFFFFFFF comes out as -1, hi 1 with lo 2 as 4294967298.
  const std::uint64_t bits =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(reply->counter_value.hi)) << 32 |
      reply->counter_value.lo;
  std::free(reply);
  return static_cast<std::int64_t>(bits);
}

// Only tells the client of a geometry, as window managers do after moving a frame; the window
// itself does not change. It reaches clients that selected structure events on the window.
void Probe::SendConfigureNotify(xcb_window_t window, const sys::Rect& r) {
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_configure_notify_event_t*>(buffer);
  event->response_type = XCB_CONFIGURE_NOTIFY;
  event->event = window;
  event->window = window;
  event->x = static_cast<std::int16_t>(r.left);
  event->y = static_cast<std::int16_t>(r.top);
  event->width = static_cast<std::uint16_t>(r.Width());
  event->height = static_cast<std::uint16_t>(r.Height());
  xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
  Sync();
}

// Press of button 1 without a release, with a timestamp of the caller's choosing. The server marks
// it as sent by a client, which sets it apart from real input.
void Probe::SendSyntheticPress(xcb_window_t window, xcb_timestamp_t time) {
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_button_press_event_t*>(buffer);
  event->response_type = XCB_BUTTON_PRESS;
  event->detail = 1;
  event->time = time;
  event->root = root_;
  event->event = window;
  event->event_x = 5;
  event->event_y = 5;
  event->same_screen = 1;
  xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_BUTTON_PRESS, buffer);
  Sync();
}

xcb_timestamp_t Probe::ServerTime() {
  // A connection of its own, so that the event it waits for takes none of the probe's.
  xcb_connection_t* conn = xcb_connect(display_.c_str(), nullptr);
  xcb_timestamp_t time = 0;
  if (!xcb_connection_has_error(conn)) {
    const xcb_window_t window = xcb_generate_id(conn);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(conn, 0, window, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    // Writing even an empty property raises a PropertyNotify, and that event carries the server's
    // clock. The event mask was set when the window was created, so the event cannot be missed.
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(conn);
    // The wait ends with null if the connection breaks, and the time then stays 0.
    while (xcb_generic_event_t* e = xcb_wait_for_event(conn)) {
      const bool property = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
      if (property) time = reinterpret_cast<const xcb_property_notify_event_t*>(e)->time;
      std::free(e);
      if (property) break;
    }
  }
  xcb_disconnect(conn);
  return time;
}

xcb_window_t Probe::Parent(xcb_window_t window) {
  xcb_query_tree_reply_t* reply =
      xcb_query_tree_reply(conn_, xcb_query_tree(conn_, window), nullptr);
  const xcb_window_t parent = reply ? reply->parent : xcb_window_t{XCB_NONE};
  std::free(reply);
  return parent;
}

// A client that supports the ping answers by sending the message back to the root window, so call
// ListenToRoot first and look for the answer in RootMessages. The third value names the window
// being pinged.
void Probe::Ping(xcb_window_t window) {
  char buffer[32] = {};
  auto* event = reinterpret_cast<xcb_client_message_event_t*>(buffer);
  event->response_type = XCB_CLIENT_MESSAGE;
  event->format = 32;
  event->window = window;
  event->type = Atom("WM_PROTOCOLS");
  event->data.data32[0] = Atom("_NET_WM_PING");
  event->data.data32[1] = XCB_CURRENT_TIME;
  event->data.data32[2] = window;
  xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_NO_EVENT, buffer);
  Sync();
}

// The server refuses focus to a window that is not viewable, so wait for IsViewable first.
void Probe::Focus(xcb_window_t window) {
  xcb_set_input_focus(conn_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  Sync();
}

void Probe::Resize(xcb_window_t window, sys::Size size) {
  // The values must follow the order of the mask bits, width before height.
  const std::uint32_t values[] = {static_cast<std::uint32_t>(size.cx),
                                  static_cast<std::uint32_t>(size.cy)};
  xcb_configure_window(conn_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  Sync();
}

// Zero width and height extend the area to the window's right and bottom edges.
void Probe::ExposeAll(xcb_window_t window) {
  // With no background, clearing changes no pixel and only sends the exposures.
  xcb_clear_area(conn_, 1, window, 0, 0, 0, 0);
  Sync();
}

// The server handles a connection's requests in order, so the reply to this cheap query proves
// that all earlier ones are done. Events it sent the probe before the reply are queued by then
// too.
void Probe::Sync() {
  std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
}

}  // namespace x11test
