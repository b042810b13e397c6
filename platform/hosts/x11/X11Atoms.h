#pragma once
// The atoms the X11 host uses, interned in one batch: all requests go out before the first reply
// is read, so the whole set costs one round trip.
#include <xcb/xcb.h>

#include <array>

namespace sys::x11 {

enum class AtomId {
  WmProtocols,
  WmDeleteWindow,
  WmState,
  WmChangeState,
  Utf8String,
  NetWmName,
  NetWmIconName,
  NetWmIcon,
  NetWmPid,
  NetWmPing,
  NetWmState,
  NetWmStateMaximizedVert,
  NetWmStateMaximizedHorz,
  NetWmStateHidden,
  NetWmStateFullscreen,
  NetWmWindowType,
  NetWmWindowTypeNormal,
  NetWmWindowTypeDialog,
  NetFrameExtents,
  NetRequestFrameExtents,
  MotifWmHints,
  NetStartupId,
  NetStartupInfoBegin,
  NetStartupInfo,
  NetSupported,
  NetWmUserTime,
  NetWmUserTimeWindow,
  NetWmSyncRequest,
  NetWmSyncRequestCounter,
  WmClientLeader,
  WmLocaleName,
  Count,
};

class Atoms {
 public:
  using Cookies = std::array<xcb_intern_atom_cookie_t, static_cast<int>(AtomId::Count)>;

  // Sends the requests; call Receive later, after any other start-up requests have been sent.
  static Cookies Request(xcb_connection_t* conn);
  // Reads the replies. Returns false if any atom could not be interned.
  bool Receive(xcb_connection_t* conn, const Cookies& cookies);

  xcb_atom_t operator[](AtomId id) const { return atoms_[static_cast<int>(id)]; }

 private:
  std::array<xcb_atom_t, static_cast<int>(AtomId::Count)> atoms_{};
};

}  // namespace sys::x11
