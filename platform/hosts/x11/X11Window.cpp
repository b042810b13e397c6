#include "X11Window.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "X11ClientLeader.h"
#include "X11LocaleName.h"
#include "X11Modifiers.h"
#include "X11Properties.h"
#include "X11StartupNotice.h"

namespace sys::x11 {

namespace {

// ICCCM values.
constexpr std::uint32_t kWithdrawnState = 0;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;
constexpr std::uint32_t kInputHint = 1;
constexpr std::uint32_t kStateHint = 2;
constexpr std::uint32_t kPPosition = 4;
constexpr std::uint32_t kPSize = 8;
constexpr std::uint32_t kPMinSize = 16;
constexpr std::uint32_t kPMaxSize = 32;
constexpr std::uint32_t kPWinGravity = 512;
constexpr std::uint32_t kNorthWestGravity = 1;

// Motif window manager hints, which window managers read for the functions and decorations.
constexpr std::uint32_t kMwmFunctions = 1;
constexpr std::uint32_t kMwmDecorations = 2;
constexpr std::uint32_t kMwmFuncMove = 4;
constexpr std::uint32_t kMwmFuncClose = 32;
constexpr std::uint32_t kMwmDecorBorder = 2;
constexpr std::uint32_t kMwmDecorTitle = 8;
constexpr std::uint32_t kMwmDecorMenu = 16;

// _NET_WM_STATE actions.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;

constexpr std::uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                     XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE |
                                     XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                     XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                     XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW;

// X has no empty windows, and its coordinates are 16-bit signed: a wider window could not be
// drawn to its far edge.
constexpr long long kMaxSide = 32767;

int SideWithin(long long side) {
  return static_cast<int>(std::clamp(side, 1LL, kMaxSide));
}

Size Within(Size size) {
  return {SideWithin(size.cx), SideWithin(size.cy)};
}

Size ClientFor(Size outer, Size frame) {
  return {SideWithin(static_cast<long long>(outer.cx) - frame.cx),
          SideWithin(static_cast<long long>(outer.cy) - frame.cy)};
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsMinimized(ShowState s) {
  return s == ShowState::Minimized || s == ShowState::MinimizedNoActivate;
}

}  // namespace

Window::Window(Display& display, WindowRegistry& registry, const HostWindowParams& params,
               HostWindowListener& listener, xcb_window_t transientFor)
    : display_(display),
      registry_(registry),
      listener_(listener),
      id_(xcb_generate_id(display.conn)),
      isMessageBox_(params.isMessageBox),
      hasPosition_(params.hasPosition),
      position_(params.position),
      designedOuter_(params.outerSize),
      client_(params.isMessageBox ? Within(params.outerSize)
                                  : ClientFor(params.outerSize, kDesignFrame)),
      // A box keeps the client area its text needs; the frame only adds to the outer size.
      designedSize_(params.isMessageBox ? DesignedSize::Taken : DesignedSize::FromFirstFrame),
      presenter_(display, id_),
      sync_(display),
      userTime_(display, id_) {
  xcb_connection_t* conn = display_.conn;
  // No background, so the server never paints over our pixels before we present them; keeping
  // the contents on resize leaves only the new strips to expose.
  const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_GRAVITY_NORTH_WEST, kEventMask,
                                  display_.colormap};
  const Point at = hasPosition_ ? position_ : Point{};
  screenOrigin_ = at;
  // Checked: a window the server refuses would otherwise leave the program waiting for it. The
  // answer is awaited with the surface's (CheckCreated), which takes one round trip for both.
  created_ = xcb_create_window_checked(conn, display_.depth, id_, display_.screen->root,
                                       static_cast<std::int16_t>(std::clamp(at.x, -32768, 32767)),
                                       static_cast<std::int16_t>(std::clamp(at.y, -32768, 32767)),
                                       static_cast<std::uint16_t>(client_.cx),
                                       static_cast<std::uint16_t>(client_.cy), 0,
                                       XCB_WINDOW_CLASS_INPUT_OUTPUT, display_.visual,
                                       XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL |
                                           XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                                       values);
  // Apart from the window, so that a cursor the server could not make costs only the cursor.
  xcb_change_window_attributes(conn, id_, XCB_CW_CURSOR, &display_.arrow);
  SetStaticProperties(params, transientFor);
  SetCaption(params.caption);
  SetSizeHints();
  SetWmHints(false, true);
  // Come the presenter's first frame, the window has its size.
  presenter_.Resize(client_);
}

void Window::CheckCreated() {
  if (std::exchange(createdChecked_, true)) return;
  if (xcb_generic_error_t* error = xcb_request_check(display_.conn, created_)) {
    const int code = error->error_code;
    std::free(error);
    throw std::runtime_error("The X server cannot make a window of " + std::to_string(client_.cx) +
                             " x " + std::to_string(client_.cy) + " pixels (error " +
                             std::to_string(code) + ")");
  }
}

LentMemory Window::LendSurfaceMemory(Size size, Size capacity) {
  const LentMemory lent = presenter_.Lend(size, capacity);
  // The segment's attachment was answered: the window's creation, asked before, was too.
  CheckCreated();
  return lent;
}

Window::~Window() {
  EndStartup();
  registry_.Forget(id_);
  if (destroyed_) return;
  xcb_destroy_window(display_.conn, id_);
  xcb_flush(display_.conn);
}

void Window::SetStaticProperties(const HostWindowParams& params, xcb_window_t transientFor) {
  xcb_connection_t* conn = display_.conn;
  const Atoms& atoms = display_.atoms;
  const std::string& instance = params.appName.empty() ? params.appTitle : params.appName;
  const xcb_atom_t textType = IsAscii(params.appTitle) && IsAscii(instance)
                                  ? xcb_atom_t{XCB_ATOM_STRING}
                                  : atoms[AtomId::Utf8String];

  // Instance, then class: launchers (StartupWMClass) and window rules find the program by either.
  std::string wmClass = instance;
  wmClass.push_back('\0');
  wmClass += params.appTitle;
  wmClass.push_back('\0');
  SetStringProperty(conn, id_, XCB_ATOM_WM_CLASS, textType, wmClass);
  // Every window of the program, message boxes included, names the one leader.
  SetCardinalProperty(conn, id_, atoms[AtomId::WmClientLeader], XCB_ATOM_WINDOW,
                      {ClientLeader(display_)});
  if (display_.localeName.empty()) display_.localeName = CtypeLocaleName();
  SetStringProperty(conn, id_, atoms[AtomId::WmLocaleName], XCB_ATOM_STRING, display_.localeName);
  SetStringProperty(
      conn, id_, XCB_ATOM_WM_ICON_NAME,
      IsAscii(params.appTitle) ? xcb_atom_t{XCB_ATOM_STRING} : atoms[AtomId::Utf8String],
      params.appTitle);
  SetStringProperty(conn, id_, atoms[AtomId::NetWmIconName], atoms[AtomId::Utf8String],
                    params.appTitle);

  std::vector<std::uint32_t> protocols = {atoms[AtomId::WmDeleteWindow], atoms[AtomId::NetWmPing]};
  // Without SYNC there is no counter, and the window manager resizes without waiting.
  if (sync_.Counter() != XCB_NONE) {
    protocols.push_back(atoms[AtomId::NetWmSyncRequest]);
    SetCardinalProperty(conn, id_, atoms[AtomId::NetWmSyncRequestCounter], XCB_ATOM_CARDINAL,
                        {sync_.Counter()});
  }
  SetCardinalProperty(conn, id_, atoms[AtomId::WmProtocols], XCB_ATOM_ATOM, protocols);
  SetCardinalProperty(conn, id_, atoms[AtomId::NetWmPid], XCB_ATOM_CARDINAL,
                      {static_cast<std::uint32_t>(getpid())});
  char hostName[HOST_NAME_MAX + 1] = {};
  if (gethostname(hostName, sizeof hostName - 1) == 0) {
    SetStringProperty(conn, id_, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, hostName);
  }
  SetCardinalProperty(
      conn, id_, atoms[AtomId::NetWmWindowType], XCB_ATOM_ATOM,
      {atoms[isMessageBox_ ? AtomId::NetWmWindowTypeDialog : AtomId::NetWmWindowTypeNormal]});
  if (transientFor != XCB_NONE) {
    SetCardinalProperty(conn, id_, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, {transientFor});
  }
  if (isMessageBox_) {
    // A box is moved and closed, never minimized, maximized or resized: the window manager then
    // offers only that. Flags, functions, decorations, input mode, status.
    const xcb_atom_t motif = atoms[AtomId::MotifWmHints];
    SetCardinalProperty(conn, id_, motif, motif,
                        {kMwmFunctions | kMwmDecorations, kMwmFuncMove | kMwmFuncClose,
                         kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0});
  }

  if (!params.icons.empty()) WriteIcons(params.icons);
}

void Window::WriteIcons(const std::vector<IconImage>& icons) {
  // Every size, each as width, height and its rows, so the desktop picks the one it shows.
  std::vector<std::uint32_t> icon;
  for (const IconImage& image : icons) {
    const std::size_t pixels = static_cast<std::size_t>(image.size) * image.size;
    if (image.size <= 0 || image.argb.size() != pixels) continue;
    icon.push_back(static_cast<std::uint32_t>(image.size));
    icon.push_back(static_cast<std::uint32_t>(image.size));
    icon.insert(icon.end(), image.argb.begin(), image.argb.end());
  }
  const xcb_atom_t property = display_.atoms[AtomId::NetWmIcon];
  if (icon.empty()) {
    xcb_delete_property(display_.conn, id_, property);
  } else {
    SetCardinalProperty(display_.conn, id_, property, XCB_ATOM_CARDINAL, icon);
  }
}

void Window::SetIcons(const std::vector<IconImage>& icons) {
  if (destroyed_) return;
  WriteIcons(icons);
  xcb_flush(display_.conn);
}

void Window::SetStartupId(std::string id) {
  startupId_ = std::move(id);
  // The launcher's click is the user's last action until the program sees one of its own.
  if (const auto time = StartupTime(startupId_); time && display_.userTime == 0) {
    display_.userTime = *time;
  }
  SetStringProperty(display_.conn, id_, display_.atoms[AtomId::NetStartupId],
                    display_.atoms[AtomId::Utf8String], startupId_);
}

void Window::EndStartup() {
  if (startupId_.empty()) return;
  // After the map request, so that the window is on its way when the busy pointer goes.
  SendStartupMessage(display_, StartupRemoveMessage(startupId_));
  startupId_.clear();
}

void Window::SetCaption(const std::string& utf8) {
  if (destroyed_) return;
  const Atoms& atoms = display_.atoms;
  SetStringProperty(display_.conn, id_, atoms[AtomId::NetWmName], atoms[AtomId::Utf8String], utf8);
  SetStringProperty(display_.conn, id_, XCB_ATOM_WM_NAME,
                    IsAscii(utf8) ? xcb_atom_t{XCB_ATOM_STRING} : atoms[AtomId::Utf8String], utf8);
  xcb_flush(display_.conn);
}

void Window::SetSizeHints() {
  // WM_SIZE_HINTS: flags, x, y, width, height, min, max, increments, aspects, base, gravity.
  std::vector<std::uint32_t> hints(18, 0);
  hints[0] = kPSize | kPWinGravity;
  hints[3] = static_cast<std::uint32_t>(client_.cx);
  hints[4] = static_cast<std::uint32_t>(client_.cy);
  if (hasPosition_) {
    // The program chose the place (a box centres itself); a user-specified position is for one
    // the user asked for, and window managers keep such a position whatever their rules.
    hints[0] |= kPPosition;
    hints[1] = static_cast<std::uint32_t>(position_.x);
    hints[2] = static_cast<std::uint32_t>(position_.y);
  }
  if (isMessageBox_) {
    hints[0] |= kPMinSize | kPMaxSize;
    hints[5] = hints[7] = static_cast<std::uint32_t>(client_.cx);
    hints[6] = hints[8] = static_cast<std::uint32_t>(client_.cy);
  }
  hints[17] = kNorthWestGravity;
  SetCardinalProperty(display_.conn, id_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
}

void Window::SetWmHints(bool iconic, bool input) {
  inputHint_ = input;
  // WM_HINTS: flags, input, initial_state, icon pixmap, icon window, icon x, y, mask, group.
  std::vector<std::uint32_t> hints(9, 0);
  hints[0] = kInputHint | kStateHint;
  hints[1] = input ? 1 : 0;
  hints[2] = iconic ? kIconicState : kNormalState;
  SetCardinalProperty(display_.conn, id_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
}

void Window::SetMaximizedState(bool maximized) {
  const Atoms& atoms = display_.atoms;
  const xcb_atom_t vert = atoms[AtomId::NetWmStateMaximizedVert];
  const xcb_atom_t horz = atoms[AtomId::NetWmStateMaximizedHorz];
  if (mapRequested_) {
    SendRootMessage(display_.conn, display_.screen->root, id_, atoms[AtomId::NetWmState],
                    {maximized ? kStateAdd : kStateRemove, vert, horz, kSourceApplication, 0});
  } else if (maximized) {
    SetCardinalProperty(display_.conn, id_, atoms[AtomId::NetWmState], XCB_ATOM_ATOM, {vert, horz});
  } else {
    xcb_delete_property(display_.conn, id_, atoms[AtomId::NetWmState]);
  }
}

void Window::Show(ShowState s) {
  if (destroyed_) return;
  CheckCreated();
  xcb_connection_t* conn = display_.conn;
  const bool minimize = IsMinimized(s);
  const bool noActivate = s == ShowState::MinimizedNoActivate;
  if (!mapRequested_) {
    // A maximized frame says nothing of the normal one, and while the window manager restores
    // the window its state and its frame change one after the other.
    if (s == ShowState::Maximized && designedSize_ == DesignedSize::FromFirstFrame) {
      designedSize_ = DesignedSize::OnRestore;
      mappedClient_ = client_;
    }
    // A window manager that knows the request frames the window before it is mapped. Not for a
    // maximized window: openbox may then size it to the screen before it takes it on, and later
    // restore it to that size.
    if (designedSize_ == DesignedSize::FromFirstFrame) {
      SendRootMessage(conn, display_.screen->root, id_,
                      display_.atoms[AtomId::NetRequestFrameExtents], {0, 0, 0, 0, 0});
    }
    SetWmHints(minimize, !noActivate);
    SetMaximizedState(s == ShowState::Maximized);
    userTime_.BeforeMap();
    xcb_map_window(conn, id_);
    mapRequested_ = true;
    EndStartup();
  } else {
    if (inputHint_ == noActivate) SetWmHints(false, !noActivate);
    if (minimize) {
      if (!IsMinimized(state_)) {
        SendRootMessage(conn, display_.screen->root, id_, display_.atoms[AtomId::WmChangeState],
                        {kIconicState, 0, 0, 0, 0});
      }
    } else {
      SetMaximizedState(s == ShowState::Maximized);
      // Mapping an iconic window is how a client asks to have it back.
      if (IsMinimized(state_)) xcb_map_window(conn, id_);
    }
  }
  state_ = s;
  xcb_flush(conn);
}

void Window::Hide() {
  if (!mapRequested_ || destroyed_) return;
  xcb_unmap_window(display_.conn, id_);
  // The synthetic UnmapNotify withdraws the window also when it is iconic.
  xcb_unmap_notify_event_t event{};
  event.response_type = XCB_UNMAP_NOTIFY;
  event.event = display_.screen->root;
  event.window = id_;
  char buffer[32] = {};
  std::memcpy(buffer, &event, sizeof event);
  xcb_send_event(display_.conn, 0, display_.screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, buffer);
  mapRequested_ = false;
  xcb_flush(display_.conn);
}

void Window::Present(const Surface& surface, const Region& damage) {
  if (!destroyed_) presenter_.Present(surface, damage);
}

void Window::SetClientSize(Size client) {
  client_ = client;
  presenter_.Resize(client);
}

bool Window::HandleExpose(const xcb_expose_event_t& e) {
  listener_.OnHostExposed(Rect::FromSize(e.x, e.y, e.width, e.height));
  return true;
}

bool Window::HandleConfigure(const xcb_configure_notify_event_t& e) {
  // Whatever it says, it is the configure a resize request announced: the drawing it causes,
  // if any, answers the request.
  sync_.Configured();
  // A window manager's synthetic notice tells where the frame put the window, with a size that
  // may already be out of date; every real change of size comes from the server itself.
  if (e.response_type & 0x80) {
    framed_ = true;
    screenOrigin_ = {e.x, e.y};
    return false;
  }
  if (!framed_) screenOrigin_ = {e.x, e.y};
  const Size size{e.width, e.height};
  if (size == client_) return false;
  // A window first shown maximized comes back to the size it was mapped with when restored; the
  // window manager has framed it as a normal window by then, whatever its state says yet.
  const bool restoredToMappedSize =
      designedSize_ == DesignedSize::OnRestore && size == mappedClient_;
  SetClientSize(size);
  if (restoredToMappedSize && ApplyFrameExtents(true)) return true;
  listener_.OnHostResize(size);
  return true;
}

bool Window::HandleProperty(const xcb_property_notify_event_t& e) {
  const Atoms& atoms = display_.atoms;
  if (e.atom == atoms[AtomId::NetFrameExtents]) {
    return designedSize_ == DesignedSize::FromFirstFrame && ApplyFrameExtents(false);
  }
  if (e.atom == atoms[AtomId::WmState] || e.atom == atoms[AtomId::NetWmState]) {
    return ReadShowState();
  }
  return false;
}

bool Window::ShowsNormalFrame(const std::vector<std::uint32_t>& netWmState) const {
  const Atoms& atoms = display_.atoms;
  return std::none_of(netWmState.begin(), netWmState.end(), [&](std::uint32_t atom) {
    return atom == atoms[AtomId::NetWmStateMaximizedVert] ||
           atom == atoms[AtomId::NetWmStateMaximizedHorz] ||
           atom == atoms[AtomId::NetWmStateFullscreen];
  });
}

bool Window::ApplyFrameExtents(bool framedAsNormal) {
  // Once the window manager's frame of a normal window has given the window its designed outer
  // size, the window manager decides the size (maximizing, restoring, the user's dragging) and a
  // new frame changes nothing here: asking for a size of our own then would fight its configures.
  if (designedSize_ == DesignedSize::Taken) return false;
  xcb_connection_t* conn = display_.conn;
  const Atoms& atoms = display_.atoms;
  // The state with the frame: a maximized or full-screen frame says nothing of the normal one.
  const auto extentsCookie = RequestProperty(conn, id_, atoms[AtomId::NetFrameExtents], 4);
  const auto stateCookie = RequestProperty(conn, id_, atoms[AtomId::NetWmState], 32);
  const auto extents = ReceiveCardinals(conn, extentsCookie);
  const auto netState = ReceiveCardinals(conn, stateCookie).value_or(std::vector<std::uint32_t>{});
  if (!extents || extents->size() < 4) return false;
  if (!framedAsNormal && !ShowsNormalFrame(netState)) return false;
  designedSize_ = DesignedSize::Taken;
  // left, right, top, bottom
  const Size frame{static_cast<int>((*extents)[0] + (*extents)[1]),
                   static_cast<int>((*extents)[2] + (*extents)[3])};
  const Size client = ClientFor(designedOuter_, frame);
  if (client == client_) return false;
  SetClientSize(client);
  const std::uint32_t size[] = {static_cast<std::uint32_t>(client.cx),
                                static_cast<std::uint32_t>(client.cy)};
  xcb_configure_window(conn, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  xcb_flush(conn);
  listener_.OnHostResize(client);
  return true;
}

bool Window::ReadShowState() {
  xcb_connection_t* conn = display_.conn;
  const Atoms& atoms = display_.atoms;
  const auto wmStateCookie = RequestProperty(conn, id_, atoms[AtomId::WmState], 2);
  const auto netStateCookie = RequestProperty(conn, id_, atoms[AtomId::NetWmState], 32);
  const auto wmState = ReceiveCardinals(conn, wmStateCookie);
  const auto netState =
      ReceiveCardinals(conn, netStateCookie).value_or(std::vector<std::uint32_t>{});
  // Only a window manager sets WM_STATE; without one, nobody but us changes the state.
  if (!wmState || wmState->empty() || (*wmState)[0] == kWithdrawnState) return false;
  // Refusing the focus keeps a window started without activation from being made active while
  // the window manager takes it on; now that it has, the window must take the focus again before
  // it can be restored, or the restore would leave it inactive and lose the first key.
  if (!inputHint_) SetWmHints((*wmState)[0] == kIconicState, true);
  const auto has = [&](AtomId id) {
    return std::find(netState.begin(), netState.end(), atoms[id]) != netState.end();
  };
  ShowState observed = ShowState::Normal;
  if ((*wmState)[0] == kIconicState) {
    observed = ShowState::Minimized;
  } else if (has(AtomId::NetWmStateMaximizedVert) && has(AtomId::NetWmStateMaximizedHorz)) {
    observed = ShowState::Maximized;
  }
  if (observed == state_ || (IsMinimized(observed) && IsMinimized(state_))) return false;
  state_ = observed;
  listener_.OnHostShowState(observed);
  return true;
}

bool Window::HandleClientMessage(const xcb_client_message_event_t& e) {
  const Atoms& atoms = display_.atoms;
  if (e.type != atoms[AtomId::WmProtocols] || e.format != 32) return false;
  const xcb_atom_t protocol = e.data.data32[0];
  if (protocol == atoms[AtomId::NetWmPing]) {
    xcb_client_message_event_t reply = e;
    reply.window = display_.screen->root;
    xcb_send_event(display_.conn, 0, display_.screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&reply));
    xcb_flush(display_.conn);
    return false;
  }
  if (protocol == atoms[AtomId::NetWmSyncRequest]) {
    // data: time, then the number's low and high halves.
    sync_.Request(static_cast<std::uint64_t>(e.data.data32[3]) << 32 | e.data.data32[2]);
    return false;
  }
  if (protocol != atoms[AtomId::WmDeleteWindow]) return false;
  listener_.OnHostCloseRequest();
  return true;
}

bool Window::HandleDestroyed() {
  // Another client destroyed the window (xdotool windowclose, a killed frame): it is closed.
  destroyed_ = true;
  listener_.OnHostCloseRequest();
  return true;
}

bool Window::HandleMap(bool mapped) {
  // A window manager iconifies by unmapping and gives the window back by mapping it.
  if (mapped && !IsMinimized(state_)) return false;
  return ReadShowState();
}

bool Window::HandleFocus(const xcb_focus_in_event_t& e, bool in) {
  // Keyboard grabs (a window manager's Alt+Tab) and pointer-root focus do not move the focus
  // away from the window as the user sees it.
  if (e.mode == XCB_NOTIFY_MODE_GRAB || e.mode == XCB_NOTIFY_MODE_UNGRAB) return false;
  if (e.detail == XCB_NOTIFY_DETAIL_POINTER) return false;
  if (active_ == in) return false;
  active_ = in;
  listener_.OnHostActivate(in);
  return true;
}

bool Window::HandleButton(const xcb_button_press_event_t& e, bool press, std::int64_t timeMs) {
  HostMouseEvent mouse;
  // The wheel comes as presses of buttons 4 (up), 5 (down), 6 (left) and 7 (right), one a notch,
  // each with its release.
  if (e.detail >= 4 && e.detail <= 7) {
    if (!press) return false;
    mouse.kind = HostMouseEvent::Kind::Wheel;
    mouse.horizontal = e.detail >= 6;
    mouse.wheelNotches = e.detail == 4 || e.detail == 7 ? 1 : -1;
    mouse.pos = {e.event_x, e.event_y};
    mouse.modifiers = ModifiersFromState(e.state);
    mouse.timeMs = timeMs;
    listener_.OnHostMouse(mouse);
    return true;
  }
  switch (e.detail) {
    case XCB_BUTTON_INDEX_1:
      mouse.button = MouseButton::Left;
      break;
    case XCB_BUTTON_INDEX_2:
      mouse.button = MouseButton::Middle;
      break;
    case XCB_BUTTON_INDEX_3:
      mouse.button = MouseButton::Right;
      break;
    default:  // extra buttons
      return false;
  }
  mouse.kind = press ? HostMouseEvent::Kind::Press : HostMouseEvent::Kind::Release;
  mouse.pos = {e.event_x, e.event_y};
  mouse.modifiers = ModifiersFromState(e.state);
  mouse.timeMs = timeMs;
  listener_.OnHostMouse(mouse);
  return true;
}

bool Window::HandleMotion(const xcb_motion_notify_event_t& e, std::int64_t timeMs) {
  HostMouseEvent mouse;
  mouse.kind = HostMouseEvent::Kind::Move;
  mouse.pos = {e.event_x, e.event_y};
  mouse.modifiers = ModifiersFromState(e.state);
  mouse.timeMs = timeMs;
  listener_.OnHostMouse(mouse);
  return true;
}

void Window::NoteUserAction(const xcb_key_press_event_t& e) {
  if (destroyed_ || (e.response_type & 0x80)) return;
  userTime_.Note(e.time);
}

bool Window::DeliverKey(const HostKeyEvent& e) {
  listener_.OnHostKey(e);
  return true;
}

}  // namespace sys::x11
