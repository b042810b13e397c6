#include "X11Keyboard.h"

#include "Warnings.h"
#include "X11Modifiers.h"
#include "X11XkbProtocol.h"
#include "XkbKeyTranslation.h"

namespace sys::x11 {

namespace {

// The generic event's second byte tells the XKB events apart.
struct XkbAnyEvent {
  std::uint8_t responseType;
  std::uint8_t xkbType;
  std::uint16_t sequence;
  xcb_timestamp_t time;
  std::uint8_t deviceId;
};

}  // namespace

Keyboard::~Keyboard() {
  if (!xkb_) return;
  xkb_->state_unref(state_);
  xkb_->keymap_unref(keymap_);
  xkb_->context_unref(context_);
}

void Keyboard::Prefetch(xcb_connection_t* conn) {
  xcb_prefetch_extension_data(conn, &XkbExtension());
}

void Keyboard::Start(xcb_connection_t* conn) {
  conn_ = conn;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &XkbExtension());
  present_ = ext && ext->present;
  if (!present_) return;
  eventBase_ = ext->first_event;
  // From here on no change of the keyboard goes unheard, and the state asked for last is the
  // one every later notification starts from.
  cookies_ = SendXkbSetup(conn);
  reported_ = XkbStateOrder(cookies_.state);
}

bool Keyboard::Init(std::string& error) const {
  if (present_) return true;
  error = "the X server has no XKEYBOARD extension";
  return false;
}

void Keyboard::Disable(const std::string& reason) {
  disabled_ = true;
  PrintWarning("keys cannot be read: " + reason);
}

bool Keyboard::TakeSetup() {
  if (setUp_) return !disabled_;
  setUp_ = true;
  // Long answered by now: the loop has been idle, or a key came, which the server sent after them.
  std::string error;
  if (!ReceiveUseExtension(conn_, cookies_.useExtension, error)) {
    xcb_discard_reply(conn_, cookies_.state);
    Disable(error);
    return false;
  }
  const auto answer = ReceiveState(conn_, cookies_.state);
  if (!answer) {
    Disable("the X server did not tell the keyboard's state");
    return false;
  }
  deviceId_ = answer->deviceId;
  reported_.TakeAnswer(answer->state);
  return true;
}

void Keyboard::ReadKeymap() {
  due_ = false;
  if (!TakeSetup()) return;
  if (!xkbX11_) {
    std::string error;
    xkb_ = LoadXkbLibrary(error);
    xkbX11_ = xkb_ ? LoadXkbX11Library(error) : nullptr;
    if (!xkbX11_) {
      Disable(error);
      return;
    }
  }
  // A keymap from the server needs no include paths and no names from the environment.
  if (!context_) {
    context_ = xkb_->context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                                XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  }
  if (!context_) {
    Disable("xkbcommon cannot make a context");
    return;
  }
  // xkbcommon asks through libxcb-xkb, whose name of the extension XCB answers apart from ours.
  // Asked first here, a server gone meanwhile shows as the broken connection it is: a request
  // sent with no answer about its extension would close the connection as one lacking it.
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn_, xkbX11_->xcb_xkb_id);
  if (!ext || !ext->present) return;
  xkb_keymap* keymap =
      xkbX11_->keymap_new_from_device(context_, conn_, deviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_state* state = keymap ? xkb_->state_new(keymap) : nullptr;
  xkb_->state_unref(state_);
  xkb_->keymap_unref(keymap_);
  keymap_ = nullptr;
  state_ = nullptr;
  if (!state) {
    xkb_->keymap_unref(keymap);
    // A server that went away says so through the connection; the next change tries again.
    if (!xcb_connection_has_error(conn_))
      PrintWarning("keys cannot be read: the X server's keyboard map cannot be read");
    return;
  }
  keymap_ = keymap;
  state_ = state;
  ApplyState();
}

void Keyboard::ApplyState() {
  if (!state_ || !reported_.Known()) return;
  const XkbModifierState& s = reported_.Current();
  xkb_->state_update_mask(state_, s.baseMods, s.latchedMods, s.lockedMods,
                          static_cast<xkb_layout_index_t>(s.baseGroup),
                          static_cast<xkb_layout_index_t>(s.latchedGroup), s.lockedGroup);
}

bool Keyboard::Ready() {
  if (!present_ || disabled_) return false;
  if (due_) ReadKeymap();
  return keymap_ != nullptr;
}

bool Keyboard::CatchUp() {
  if (!present_ || disabled_ || !due_) return false;
  ReadKeymap();
  return true;
}

void Keyboard::HandleXkbEvent(const xcb_generic_event_t* event) {
  if (disabled_) return;
  const auto* any = reinterpret_cast<const XkbAnyEvent*>(event);
  switch (any->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY: {
      // Sent for every device whose keymap was replaced; the core keyboard may now be another.
      const auto* e = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
      if (deviceId_ >= 0 && e->oldDeviceID == deviceId_) deviceId_ = e->deviceID;
      if (ForThisKeyboard(e->deviceID)) due_ = true;
      break;
    }
    case XCB_XKB_MAP_NOTIFY:
      if (ForThisKeyboard(any->deviceId)) due_ = true;
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
      if (!ForThisKeyboard(e->deviceID)) break;
      const XkbModifierState reported{e->baseMods,  e->latchedMods,  e->lockedMods,
                                      e->baseGroup, e->latchedGroup, e->lockedGroup};
      if (reported_.TakeNotification(reported, event->full_sequence)) ApplyState();
      break;
    }
    default:
      break;
  }
}

void Keyboard::HandleMappingNotify(const xcb_mapping_notify_event_t& event) {
  // XKB announces the same change with a map notification; both only mark the keymap due.
  if (event.request == XCB_MAPPING_KEYBOARD || event.request == XCB_MAPPING_MODIFIER) due_ = true;
}

HostKeyEvent Keyboard::Translate(const xcb_key_press_event_t& event, bool down) {
  const bool repeat = down && down_.test(event.detail);
  down_.set(event.detail, down);
  // The modifiers held as the server sent the key.
  HostKeyEvent key = TranslateXkbKey(xkb_, Ready() ? state_ : nullptr, event.detail, down,
                                     ModifiersFromState(event.state));
  key.repeat = repeat;
  return key;
}

}  // namespace sys::x11
