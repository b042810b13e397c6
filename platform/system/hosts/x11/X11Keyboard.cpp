#include "X11Keyboard.h"

#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>

#include "Warnings.h"
#include "X11KeyMap.h"
#include "X11Modifiers.h"

namespace sys::x11 {

namespace {

// The extension asked for by name, so that start-up needs nothing of libxcb-xkb.
xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

// The generic event's second byte tells the XKB events apart.
struct XkbAnyEvent {
  std::uint8_t responseType;
  std::uint8_t xkbType;
  std::uint16_t sequence;
  xcb_timestamp_t time;
  std::uint8_t deviceId;
};

void SelectXkbEvents(const XkbLibrary& xkb, xcb_connection_t* conn, std::int32_t deviceId) {
  const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                               XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const std::uint16_t newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  const std::uint16_t mapParts =
      XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
      XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
      XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  const std::uint16_t stateDetails =
      XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
      XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
      XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = newKeyboardDetails;
  details.newKeyboardDetails = newKeyboardDetails;
  details.affectState = stateDetails;
  details.stateDetails = stateDetails;
  xkb.select_events_aux(conn, static_cast<xcb_xkb_device_spec_t>(deviceId), events, 0, 0, mapParts,
                        mapParts, &details);
  // Auto-repeat then sends presses only, so a press of a key that is down is a repeat.
  xcb_discard_reply(conn,
                    xkb.per_client_flags(conn, static_cast<xcb_xkb_device_spec_t>(deviceId),
                                         XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                         XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                        .sequence);
}

// Sets XKB up for this client, as xkbcommon-x11 does; false with the reason when it cannot.
bool SetUp(const XkbLibrary& xkb, xcb_connection_t* conn, std::string& error) {
  xcb_xkb_use_extension_reply_t* reply = xkb.use_extension_reply(
      conn, xkb.use_extension(conn, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION),
      nullptr);
  const bool supported = reply && reply->supported;
  std::free(reply);
  if (!supported) {
    error = "the X server's XKEYBOARD extension refused version 1.0";
    return false;
  }
  // Selected before the keymap is read, so that no change after the reading goes unheard.
  SelectXkbEvents(xkb, conn, XCB_XKB_ID_USE_CORE_KBD);
  return true;
}

}  // namespace

Keyboard::~Keyboard() {
  if (!xkb_) return;
  xkb_->state_unref(state_);
  xkb_->keymap_unref(keymap_);
  xkb_->context_unref(context_);
}

void Keyboard::Prefetch(xcb_connection_t* conn) {
  xcb_prefetch_extension_data(conn, &g_xkbExtension);
}

void Keyboard::Start(xcb_connection_t* conn) {
  conn_ = conn;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &g_xkbExtension);
  present_ = ext && ext->present;
  if (present_) eventBase_ = ext->first_event;
}

bool Keyboard::Init(std::string& error) const {
  if (present_) return true;
  error = "the X server has no XKEYBOARD extension";
  return false;
}

bool Keyboard::EnsureKeymap() {
  if (keymap_) return true;
  if (!xkb_) {
    // The libraries and XKB's setup come at the first key, which keeps their loading and round
    // trips out of start-up; no XKB event comes before.
    if (triedLibrary_) return false;
    triedLibrary_ = true;
    std::string error;
    const XkbLibrary* library = LoadXkbLibrary(error);
    if (!library || !SetUp(*library, conn_, error)) {
      PrintWarning("keys cannot be read: " + error);
      return false;
    }
    xkb_ = library;
  }
  if (!context_) context_ = xkb_->context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context_) return false;
  if (deviceId_ < 0) deviceId_ = xkb_->x11_get_core_keyboard_device_id(conn_);
  return deviceId_ >= 0 && LoadKeymap();
}

bool Keyboard::LoadKeymap() {
  xkb_keymap* keymap =
      xkb_->x11_keymap_new_from_device(context_, conn_, deviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return false;
  xkb_state* state = xkb_->x11_state_new_from_device(keymap, conn_, deviceId_);
  if (!state) {
    xkb_->keymap_unref(keymap);
    return false;
  }
  xkb_->state_unref(state_);
  xkb_->keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  return true;
}

void Keyboard::HandleXkbEvent(const xcb_generic_event_t* event) {
  // Until the first key there is nothing to keep current: the keymap and state are read then.
  if (!keymap_) return;
  const auto* any = reinterpret_cast<const XkbAnyEvent*>(event);
  if (any->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY) {
    const auto* e = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
    // The core keyboard may now be another device.
    if (e->oldDeviceID == deviceId_) deviceId_ = e->deviceID;
  }
  if (any->deviceId != deviceId_) return;
  switch (any->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t*>(event);
      if (e->changed & XCB_XKB_NKN_DETAIL_KEYCODES) LoadKeymap();
      break;
    }
    case XCB_XKB_MAP_NOTIFY:
      LoadKeymap();
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
      xkb_->state_update_mask(state_, e->baseMods, e->latchedMods, e->lockedMods,
                              static_cast<xkb_layout_index_t>(e->baseGroup),
                              static_cast<xkb_layout_index_t>(e->latchedGroup), e->lockedGroup);
      break;
    }
    default:
      break;
  }
}

HostKeyEvent Keyboard::Translate(const xcb_key_press_event_t& event, bool down) {
  const xkb_keycode_t keycode = event.detail;
  HostKeyEvent key;
  key.down = down;
  key.modifiers = ModifiersFromState(event.state);
  key.repeat = down && down_.test(event.detail);
  if (down) {
    down_.set(event.detail);
  } else {
    down_.reset(event.detail);
  }
  if (!EnsureKeymap()) return key;
  const xkb_keysym_t sym = xkb_->state_key_get_one_sym(state_, keycode);
  key.vk = VirtualKey(keycode, sym);
  if (down && !(key.modifiers & kModCtrl)) {
    std::uint32_t ch = xkb_->state_key_get_utf32(state_, keycode);
    // Delete types DEL in XKB, the classic system nothing; Shift+Tab (ISO_Left_Tab) types
    // nothing in XKB, a tab in the classic system.
    if (ch == 0x7F) ch = 0;
    if (ch == 0 && key.vk == VK_TAB) ch = '\t';
    key.ch = ch;
  }
  return key;
}

int Keyboard::VirtualKey(xkb_keycode_t keycode, xkb_keysym_t sym) const {
  const int vk = KeysymToVirtualKey(sym);
  if (vk != 0 && !IsCharacterKey(vk)) return vk;
  // Letters, digits and punctuation are named by where they sit on the Latin layout, so that
  // Ctrl+C is the same key in every layout. The first layout that has one there decides.
  const xkb_layout_index_t layouts = xkb_->keymap_num_layouts_for_key(keymap_, keycode);
  for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
    const xkb_level_index_t levels =
        std::min<xkb_level_index_t>(2, xkb_->keymap_num_levels_for_key(keymap_, keycode, layout));
    for (xkb_level_index_t level = 0; level < levels; ++level) {
      const xkb_keysym_t* syms = nullptr;
      const int count = xkb_->keymap_key_get_syms_by_level(keymap_, keycode, layout, level, &syms);
      for (int i = 0; i < count; ++i) {
        const int positional = KeysymToVirtualKey(syms[i]);
        if (IsCharacterKey(positional)) return positional;
      }
    }
  }
  // No Latin layout has the key: the US keyboard's letter at its place.
  if (const int byName = KeyNameToVirtualKey(xkb_->keymap_key_get_name(keymap_, keycode)))
    return byName;
  return vk;
}

}  // namespace sys::x11
