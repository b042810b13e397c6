#include "X11UserTime.h"

#include "X11Properties.h"

namespace sys::x11 {

void UserTime::BeforeMap() {
  Holder();
  if (display_.userTime != 0) Set(display_.userTime);
}

void UserTime::Note(xcb_timestamp_t time) {
  // 0 would ask the window manager not to give the window the focus when it is next mapped.
  if (time == 0) return;
  display_.userTime = time;
  Set(time);
}

xcb_window_t UserTime::Holder() {
  if (holder_ != XCB_NONE) return holder_;
  const Atoms& atoms = display_.atoms;
  if (!display_.wmSupport.Supports(display_.conn, atoms[AtomId::NetWmUserTimeWindow])) {
    holder_ = window_;
    return holder_;
  }
  // A child that never shows, so that it goes with the window.
  holder_ = xcb_generate_id(display_.conn);
  xcb_create_window(display_.conn, 0, holder_, window_, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  SetCardinalProperty(display_.conn, window_, atoms[AtomId::NetWmUserTimeWindow], XCB_ATOM_WINDOW,
                      {holder_});
  return holder_;
}

void UserTime::Set(xcb_timestamp_t time) {
  // Sent with whatever goes next: the host flushes before it sleeps.
  SetCardinalProperty(display_.conn, Holder(), display_.atoms[AtomId::NetWmUserTime],
                      XCB_ATOM_CARDINAL, {time});
}

}  // namespace sys::x11
