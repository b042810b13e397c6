#include "X11Host.h"

#include <poll.h>
#include <xcb/bigreq.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "PosixLocalTime.h"
#include "SessionEndWatch.h"
#include "Warnings.h"
#include "WatchedPoll.h"
#include "X11ClientLibrary.h"
#include "X11Clock.h"
#include "X11Cursor.h"
#include "X11DesktopSettings.h"
#include "X11Display.h"
#include "X11Keyboard.h"
#include "X11Properties.h"
#include "X11Resources.h"
#include "X11StartupNotice.h"
#include "X11Sync.h"
#include "X11Visual.h"
#include "X11Window.h"
#include "X11XSettingsWatch.h"

namespace sys {

namespace x11 {

namespace {

constexpr int kDefaultDpi = 96;
// How much of the desktop's resources is read, in 32-bit units: far more than desktops set.
constexpr std::uint32_t kMaxResourceLongs = 64 * 1024;

const char* ConnectionErrorText(int code) {
  switch (code) {
    case XCB_CONN_ERROR:
      return "connection refused or broken";
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
      return "a required extension is missing";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
      return "request too long";
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "invalid display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "no such screen";
    case XCB_CONN_CLOSED_FDPASSING_FAILED:
      return "passing a file descriptor failed";
    default:
      return "unknown error";
  }
}

struct EventDeleter {
  void operator()(xcb_generic_event_t* e) const { std::free(e); }
};
using EventPtr = std::unique_ptr<xcb_generic_event_t, EventDeleter>;

std::uint8_t TypeOf(const xcb_generic_event_t* e) {
  return e->response_type & 0x7F;
}

// The window a core event is about, or XCB_NONE for events not addressed to one.
xcb_window_t TargetOf(const xcb_generic_event_t* e) {
  switch (TypeOf(e)) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
      return reinterpret_cast<const xcb_key_press_event_t*>(e)->event;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
      return reinterpret_cast<const xcb_focus_in_event_t*>(e)->event;
    case XCB_EXPOSE:
      return reinterpret_cast<const xcb_expose_event_t*>(e)->window;
    case XCB_CONFIGURE_NOTIFY:
      return reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window;
    case XCB_MAP_NOTIFY:
      return reinterpret_cast<const xcb_map_notify_event_t*>(e)->window;
    case XCB_DESTROY_NOTIFY:
      return reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window;
    case XCB_UNMAP_NOTIFY:
      return reinterpret_cast<const xcb_unmap_notify_event_t*>(e)->window;
    case XCB_PROPERTY_NOTIFY:
      return reinterpret_cast<const xcb_property_notify_event_t*>(e)->window;
    case XCB_CLIENT_MESSAGE:
      return reinterpret_cast<const xcb_client_message_event_t*>(e)->window;
    default:
      return XCB_NONE;
  }
}

class XcbHost final : public sys::Host, public WindowRegistry {
 public:
  static std::unique_ptr<sys::Host> Create(std::string& error);
  ~XcbHost() override;

  const char* Name() const override { return "x11"; }
  std::unique_ptr<HostWindow> CreateTopLevel(const HostWindowParams& params,
                                             HostWindowListener& listener) override;
  bool WaitEvents(int timeoutMs) override;
  std::int64_t NowMs() override { return MonotonicMs(); }
  LocalDateTime LocalTime() override;
  int ScreenDpi() override { return dpi_; }
  TextRendering TextRenderingSettings() override { return textRendering_; }
  DoubleClickSettings DoubleClick() override { return DoubleClickOf(settings_); }
  Size ScreenSize() override {
    return {display_.screen->width_in_pixels, display_.screen->height_in_pixels};
  }

  std::string ConnectionLost() const override { return lostMessage_; }
  std::string AccessibilityBusAddress() override;

  void Forget(xcb_window_t id) override;

 private:
  XcbHost(xcb_connection_t* conn, std::string displayName) : displayName_(std::move(displayName)) {
    display_.conn = conn;
  }
  bool Start(int screenNumber, std::string& error);
  // Delivers the events waiting; `readSocket` false takes only those XCB has already read.
  bool DrainEvents(bool readSocket = true);
  bool Dispatch(const xcb_generic_event_t* e, const xcb_generic_event_t* next, std::int64_t timeMs);
  bool CheckConnection();
  void ReadResources();
  // Takes the settings anew from the resources and the XSETTINGS manager's table.
  void MergeSettings();
  CursorChoice ArrowChoice() const;
  // Puts the theme's arrow on the windows, and again after a change of theme or size.
  void UpdateArrow();
  void WarnOnce(const std::string& text);

  std::string displayName_;
  Display display_;
  bool ownColormap_ = false;
  Keyboard keyboard_;
  SessionEndWatch sessionEnd_;
  int dpi_ = kDefaultDpi;
  bool dpiGiven_ = false;        // by a setting, rather than the default
  DesktopSettings resources_;    // the resources' part, read again when they change
  XSettingsWatch xsettings_;     // the manager's part
  DesktopSettings settings_;     // both, as they stand now
  TextRendering textRendering_;  // that of `settings_`
  // The theme's arrow is loaded once the pointer first comes over a window, and put on at the
  // next wait: reading a theme costs as much again as the rest of a start, for a picture only
  // that pointer shows. Until then the windows have the cursor font's arrow.
  bool arrowDue_ = false;
  bool arrowTried_ = false;
  CursorChoice arrowChoice_;  // what the arrow on the windows was loaded for
  std::set<std::string> warned_;
  std::unordered_map<xcb_window_t, Window*> windows_;
  std::vector<Window*> order_;  // creation order, for the owner of a message box
  bool connectionLost_ = false;
  std::string lostMessage_;
  std::string startupId_;  // the launcher's, until the first window takes it
};

std::unique_ptr<sys::Host> XcbHost::Create(std::string& error) {
  const char* name = std::getenv("DISPLAY");
  const std::string displayName = name ? name : "";
  if (displayName.empty()) {
    error = "cannot open display \"\": DISPLAY is not set";
    return nullptr;
  }
  // Loaded only now, so that a start without a display loads none of XCB.
  if (!LoadClientLibrary(error)) {
    error = "cannot open display \"" + displayName + "\": " + error;
    return nullptr;
  }
  int screenNumber = 0;
  xcb_connection_t* conn = xcb_connect(displayName.c_str(), &screenNumber);
  if (const int code = xcb_connection_has_error(conn)) {
    xcb_disconnect(conn);
    error = "cannot open display \"" + displayName + "\": " + ConnectionErrorText(code);
    return nullptr;
  }
  std::unique_ptr<XcbHost> host(new XcbHost(conn, displayName));
  if (!host->Start(screenNumber, error)) {
    error = "cannot use display \"" + displayName + "\": " + error;
    return nullptr;
  }
  return host;
}

bool XcbHost::Start(int screenNumber, std::string& error) {
  xcb_connection_t* conn = display_.conn;
  const xcb_setup_t* setup = xcb_get_setup(conn);
  auto screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) {
    error = "no such screen";
    return false;
  }
  display_.screen = screens.data;
  startupId_ = TakeStartupId();

  // Every start-up question goes out before the first answer is awaited: asking for the maximum
  // request length waits for the BIG-REQUESTS extension's answer, so it comes last.
  const ClientLibrary& xcb = LoadedClientLibrary();
  xcb_prefetch_extension_data(conn, xcb.shm_id);
  xcb_prefetch_extension_data(conn, xcb.big_requests_id);
  PrefetchSync(conn);
  Keyboard::Prefetch(conn);
  const Atoms::Cookies atomCookies = Atoms::Request(conn);
  const XSettingsWatch::Cookies xsettingsCookies = XSettingsWatch::Request(conn, screenNumber);
  const auto resources =
      RequestProperty(conn, display_.screen->root, XCB_ATOM_RESOURCE_MANAGER, kMaxResourceLongs);
  // The root's StructureNotify brings the MANAGER message of an XSETTINGS manager that starts
  // later; asked before the selection's owner, so that none can start unheard between.
  const std::uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn, display_.screen->root, XCB_CW_EVENT_MASK, &rootEvents);
  xcb_prefetch_maximum_request_length(conn);
  keyboard_.Start(conn);
  const bool atomsOk = display_.atoms.Receive(conn, atomCookies) &&
                       xsettings_.AskOwner(conn, display_.screen->root, xsettingsCookies);
  // Read when a window first needs it, by when the answer has long come.
  display_.wmSupport.Request(conn, display_.screen->root, display_.atoms[AtomId::NetSupported]);
  resources_ = SettingsFromResources(ReceiveString(conn, resources).value_or(""));
  xsettings_.AskTable();
  if (!atomsOk) {
    error = "cannot intern atoms";
    return false;
  }

  if (!ChooseVisual(setup, display_)) {
    error = "no 24-bit TrueColor visual";
    return false;
  }
  ownColormap_ = display_.colormap != display_.screen->default_colormap;
  const bool serverLittleEndian = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  display_.swapPixelBytes = serverLittleEndian != (std::endian::native == std::endian::little);
  display_.maxRequestBytes = xcb_get_maximum_request_length(conn) * 4;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(conn, xcb.shm_id);
  display_.shm = shm && shm->present;
  display_.sync = StartSync(conn);

  display_.arrow = CreateFontArrow(conn);
  xsettings_.ReceiveTable();
  MergeSettings();
  // The dots per inch scale the windows as they are built, and stay.
  dpi_ = settings_.dpi.value_or(kDefaultDpi);
  dpiGiven_ = settings_.dpi.has_value();
  if (!settings_.unusableDpi.empty()) {
    PrintWarning(settings_.unusableDpi + " is no number of dots per inch from " +
                 std::to_string(kMinScreenDpi) + " to " + std::to_string(kMaxScreenDpi) +
                 "; using " + std::to_string(dpi_));
  }
  return keyboard_.Init(error);
}

XcbHost::~XcbHost() {
  // A program that ends without a window still ends its launch.
  if (!startupId_.empty()) SendStartupMessage(display_, StartupRemoveMessage(startupId_));
  xcb_free_cursor(display_.conn, display_.arrow);
  if (ownColormap_) xcb_free_colormap(display_.conn, display_.colormap);
  // The server may drop what it has not yet done of a client that went away, such as the last
  // pieces of a start-up notice: the answer to a last question says it has done all of it.
  std::free(xcb_get_input_focus_reply(display_.conn, xcb_get_input_focus(display_.conn), nullptr));
  xcb_disconnect(display_.conn);
}

std::unique_ptr<HostWindow> XcbHost::CreateTopLevel(const HostWindowParams& params,
                                                    HostWindowListener& listener) {
  xcb_window_t owner = XCB_NONE;
  if (params.isMessageBox) {
    const auto it = std::find_if(order_.rbegin(), order_.rend(),
                                 [](const Window* w) { return !w->IsMessageBox(); });
    if (it != order_.rend()) owner = (*it)->Id();
  }
  auto window = std::make_unique<Window>(display_, *this, params, listener, owner);
  if (!startupId_.empty()) window->SetStartupId(std::exchange(startupId_, {}));
  windows_[window->Id()] = window.get();
  order_.push_back(window.get());
  xcb_flush(display_.conn);
  return window;
}

void XcbHost::Forget(xcb_window_t id) {
  windows_.erase(id);
  std::erase_if(order_, [id](const Window* w) { return w->Id() == id; });
}

bool XcbHost::WaitEvents(int timeoutMs) {
  if (connectionLost_) throw std::runtime_error(lostMessage_);
  if (sessionEnd_.Take()) {
    SessionEnded();
    return true;
  }
  const std::int64_t deadline = MonotonicMs() + timeoutMs;
  const int fd = xcb_get_file_descriptor(display_.conn);
  // What waits on the socket ends the poll below, so the socket is read only after the poll said
  // so, or at once when there is no waiting. After a wait that ran out nothing can be waiting:
  // the socket had nothing, and XCB's queue was empty when the wait began. A timer's tick then
  // goes to its window without a read or XCB's lock, whose code and data a second's sleep has
  // left cold.
  bool readSocket = timeoutMs == 0;
  bool drained = false;
  for (;;) {
    if (!drained && DrainEvents(readSocket)) return true;
    if (CheckConnection()) return true;
    // All read has been handled and presented: the window manager's resizes may go on.
    for (const auto& [id, window] : windows_) window->AnswerSyncRequest();
    int wait = -1;
    if (timeoutMs >= 0) {
      const std::int64_t left = deadline - MonotonicMs();
      if (left <= 0) return false;
      wait = static_cast<int>(left);
    }
    // The keyboard reads its map when nothing else is to be done, the first frame out; what came
    // meanwhile is delivered first.
    if (keyboard_.CatchUp()) {
      drained = false;
      continue;
    }
    xcb_flush(display_.conn);
    if (arrowDue_) UpdateArrow();
    // Flushing may read what the server sent meanwhile into the queue, where poll cannot see it.
    if (DrainEvents(false)) return true;
    // The session's end wakes the wait through its own descriptor.
    pollfd pfds[2] = {{fd, POLLIN, 0}, {sessionEnd_.Descriptor(), POLLIN, 0}};
    bool watchedReady = false;
    const int ready =
        PollWithWatched(pfds, pfds[1].fd >= 0 ? 2 : 1, WatchedDescriptors(), wait, watchedReady);
    if (ready < 0 && errno != EINTR) {
      // The descriptor itself is unusable: the next drain finds the connection broken.
      xcb_flush(display_.conn);
    }
    if (sessionEnd_.Take()) {
      SessionEnded();
      return true;
    }
    // The window system serves the watched descriptor; the socket is read at the next wait.
    if (watchedReady) return true;
    drained = ready == 0;
    readSocket = true;
  }
}

std::string XcbHost::AccessibilityBusAddress() {
  if (connectionLost_) return {};
  // Asked once accessibility is on, after the first frame: not worth an atom at every start.
  static constexpr char kName[] = "AT_SPI_BUS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      display_.conn, xcb_intern_atom(display_.conn, 1, sizeof kName - 1, kName), nullptr);
  const xcb_atom_t property = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(atom);
  if (property == XCB_ATOM_NONE) return {};
  const auto cookie = RequestProperty(display_.conn, display_.screen->root, property, 1024);
  return ReceiveString(display_.conn, cookie).value_or("");
}

bool XcbHost::DrainEvents(bool readSocket) {
  // Handling an event may wait for an answer (a property), and events read meanwhile wait in
  // XCB's queue, where polling the socket cannot see them: drain until none is left.
  bool delivered = false;
  for (;;) {
    std::vector<EventPtr> events;
    // The socket is read once: what it held is in the queue then, and what comes later wakes the
    // poll. Reading it again only to find it empty costs a system call at each turn.
    xcb_generic_event_t* e =
        readSocket ? xcb_poll_for_event(display_.conn) : xcb_poll_for_queued_event(display_.conn);
    readSocket = false;
    for (; e; e = xcb_poll_for_queued_event(display_.conn)) events.emplace_back(e);
    if (events.empty()) return delivered;
    display_.eventSequence = events.back()->full_sequence;
    display_.eventRead = true;
    const std::int64_t now = MonotonicMs();
    for (std::size_t i = 0; i < events.size(); ++i) {
      const xcb_generic_event_t* next = i + 1 < events.size() ? events[i + 1].get() : nullptr;
      delivered = Dispatch(events[i].get(), next, now) || delivered;
    }
  }
}

bool XcbHost::Dispatch(const xcb_generic_event_t* e, const xcb_generic_event_t* next,
                       std::int64_t timeMs) {
  const std::uint8_t type = TypeOf(e);
  if (type == keyboard_.EventBase()) {
    keyboard_.HandleXkbEvent(e);
    return false;
  }
  if (type == XCB_MAPPING_NOTIFY) {
    keyboard_.HandleMappingNotify(*reinterpret_cast<const xcb_mapping_notify_event_t*>(e));
    return false;
  }
  if (type == XCB_PROPERTY_NOTIFY) {
    // The desktop's resources (RESOURCE_MANAGER on the root) are the settings X lets us watch:
    // a change there is passed on as a settings-change broadcast. The regional settings
    // themselves come from the process's environment and cannot change while it runs.
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    if (p->window == display_.screen->root) {
      if (p->atom != XCB_ATOM_RESOURCE_MANAGER) return false;
      ReadResources();
      MergeSettings();
      SettingChanged();
      return true;
    }
  }
  // The XSETTINGS manager's table, where it says otherwise, wins over the resources.
  if (bool changed = false; xsettings_.Handle(e, changed)) {
    if (!changed) return false;
    MergeSettings();
    SettingChanged();
    return true;
  }
  if ((type == XCB_ENTER_NOTIFY || type == XCB_MOTION_NOTIFY) && !arrowTried_) arrowDue_ = true;
  const auto found = windows_.find(TargetOf(e));
  if (found == windows_.end()) return false;
  Window& window = *found->second;
  if (type == XCB_KEY_PRESS || type == XCB_BUTTON_PRESS) {
    window.NoteUserAction(*reinterpret_cast<const xcb_key_press_event_t*>(e));
  }
  switch (type) {
    case XCB_KEY_PRESS:
      return window.DeliverKey(
          keyboard_.Translate(*reinterpret_cast<const xcb_key_press_event_t*>(e), true));
    case XCB_KEY_RELEASE: {
      const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(e);
      // Without detectable auto-repeat the server sends release and press at one time stamp;
      // dropping the release leaves the key down, so the press counts as a repeat.
      if (next && TypeOf(next) == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(next);
        if (press->detail == release->detail && press->time == release->time &&
            press->event == release->event) {
          return false;
        }
      }
      return window.DeliverKey(keyboard_.Translate(*release, false));
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
      return window.HandleButton(*reinterpret_cast<const xcb_button_press_event_t*>(e),
                                 type == XCB_BUTTON_PRESS, timeMs);
    case XCB_MOTION_NOTIFY: {
      const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(e);
      // A burst of moves with nothing between them counts only where it ends.
      if (next && TypeOf(next) == XCB_MOTION_NOTIFY) {
        const auto* later = reinterpret_cast<const xcb_motion_notify_event_t*>(next);
        if (later->event == motion->event && later->state == motion->state) return false;
      }
      return window.HandleMotion(*motion, timeMs);
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
      return window.HandleFocus(*reinterpret_cast<const xcb_focus_in_event_t*>(e),
                                type == XCB_FOCUS_IN);
    case XCB_EXPOSE:
      return window.HandleExpose(*reinterpret_cast<const xcb_expose_event_t*>(e));
    case XCB_CONFIGURE_NOTIFY:
      return window.HandleConfigure(*reinterpret_cast<const xcb_configure_notify_event_t*>(e));
    case XCB_PROPERTY_NOTIFY:
      return window.HandleProperty(*reinterpret_cast<const xcb_property_notify_event_t*>(e));
    case XCB_CLIENT_MESSAGE:
      return window.HandleClientMessage(*reinterpret_cast<const xcb_client_message_event_t*>(e));
    case XCB_MAP_NOTIFY:
      return window.HandleMap(true);
    case XCB_UNMAP_NOTIFY:
      return window.HandleMap(false);
    case XCB_DESTROY_NOTIFY:
      return window.HandleDestroyed();
    default:
      return false;
  }
}

void XcbHost::ReadResources() {
  const auto text =
      ReceiveString(display_.conn, RequestProperty(display_.conn, display_.screen->root,
                                                   XCB_ATOM_RESOURCE_MANAGER, kMaxResourceLongs));
  resources_ = SettingsFromResources(text.value_or(""));
}

void XcbHost::MergeSettings() {
  // The text and double-click settings take effect at once; the dots per inch scaled the windows
  // when they were built and stay.
  const XSettings* table = xsettings_.Table();
  settings_ = sys::x11::MergeSettings(resources_,
                                      table ? SettingsFromXSettings(*table) : DesktopSettings{});
  textRendering_ = settings_.text;
  for (const std::string& line : settings_.unusable) WarnOnce("XSETTINGS " + line + "; ignored");
  if (arrowTried_ && ArrowChoice() != arrowChoice_) arrowDue_ = true;
}

CursorChoice XcbHost::ArrowChoice() const {
  return {settings_.cursorTheme, settings_.cursorSize, dpiGiven_ ? dpi_ : 0};
}

void XcbHost::UpdateArrow() {
  arrowDue_ = false;
  arrowTried_ = true;
  arrowChoice_ = ArrowChoice();
  if (!arrowChoice_.theme.empty() && !CursorThemeInstalled(arrowChoice_.theme)) {
    WarnOnce("the cursor theme \"" + arrowChoice_.theme +
             "\" is not installed; using the default one");
  }
  std::string problem;
  const xcb_cursor_t themed = LoadThemedArrow(display_, arrowChoice_, problem);
  if (themed == XCB_NONE) {
    WarnOnce(problem + "; the pointer is the server's arrow");
    return;
  }
  for (const auto& [id, window] : windows_)
    xcb_change_window_attributes(display_.conn, id, XCB_CW_CURSOR, &themed);
  // The windows hold on to the old picture until they have the new one.
  xcb_free_cursor(display_.conn, display_.arrow);
  display_.arrow = themed;
  xcb_flush(display_.conn);
}

void XcbHost::WarnOnce(const std::string& text) {
  if (warned_.insert(text).second) PrintWarning(text);
}

bool XcbHost::CheckConnection() {
  const int code = xcb_connection_has_error(display_.conn);
  if (!code) return false;
  connectionLost_ = true;
  lostMessage_ = "the connection to the display \"" + displayName_ + "\" was lost";
  // A broken socket is what losing the server means; other codes say more.
  if (code != XCB_CONN_ERROR) lostMessage_ += std::string(": ") + ConnectionErrorText(code);
  if (windows_.empty()) throw std::runtime_error(lostMessage_);
  // A close request may destroy windows, so walk a copy of the ids.
  std::vector<xcb_window_t> ids;
  for (const auto& [id, window] : windows_) ids.push_back(id);
  for (const xcb_window_t id : ids) {
    if (const auto it = windows_.find(id); it != windows_.end()) it->second->RequestClose();
  }
  return true;
}

LocalDateTime XcbHost::LocalTime() {
  return RealLocalTime();
}

}  // namespace

}  // namespace x11

std::unique_ptr<Host> CreateX11Host(std::string& error) {
  return x11::XcbHost::Create(error);
}

}  // namespace sys
