#pragma once
// A user who does anything at all to a window on the headless host: moves the mouse, presses and
// releases its three buttons, turns the wheel, types keys (Tab, arrows, Space, Enter, Escape,
// letters, Cyrillic letters, alone or with Shift, Ctrl or Alt), holds keys down, drags the frame,
// minimizes and restores, leaves and comes back, and lets time pass.
//
// Every choice comes from `pick(lo, hi)`, a number in [lo, hi]: a seeded generator in the monkey
// tests, the fuzz data in the fuzz targets. Alt+F4 is never typed: the caller closes the window
// at the end, on purpose.
#include <cstddef>
#include <utility>

#include "HeadlessHost.h"
#include "Keys.h"

namespace testing_support {

template <typename Pick>
class RandomUser {
 public:
  RandomUser(sys::HeadlessHost& host, Pick pick) : host_(host), pick_(std::move(pick)) {}

  // Queues one action on the host; returns the virtual milliseconds the caller is to let pass
  // after it has been handled (0 for most actions).
  int Act() {
    switch (pick_(0, 15)) {
      case 0:
      case 1:
        host_.MouseMove(AnyPoint());
        return 0;
      case 2:
        host_.MouseDown(AnyPoint(), AnyButton());
        return 0;
      case 3:
        host_.MouseUp(AnyPoint(), AnyButton());
        return 0;
      case 4: {
        const sys::Point p = AnyPoint();
        const sys::MouseButton b = AnyButton();
        host_.MouseDown(p, b);
        host_.MouseUp(p, b);
        return 0;
      }
      case 5:
        host_.Wheel(AnyPoint(), pick_(-3, 3), pick_(0, 3) == 0);
        return 0;
      case 6:
      case 7:
      case 8:
        TypeKey();
        return 0;
      case 9:
        TypeLetter();
        return 0;
      case 10: {
        // A key held down, or one let go, on its own.
        const Stroke s = AnyKey();
        if (pick_(0, 1) == 0) {
          host_.KeyDown(s.vk, s.ch, s.modifiers);
        } else {
          host_.KeyUp(s.vk, s.modifiers);
        }
        return 0;
      }
      case 11:
        host_.Resize({pick_(0, 900), pick_(0, 700)});
        return 0;
      case 12:
        switch (pick_(0, 3)) {
          case 0:
            host_.UserShowState(sys::ShowState::Minimized);
            break;
          case 1:
            host_.UserShowState(sys::ShowState::Maximized);
            break;
          case 2:
            host_.UserShowState(sys::ShowState::Normal);
            break;
          default:
            host_.SetActive(pick_(0, 1) == 1);
            break;
        }
        return 0;
      case 13:
        return pick_(1, 30);
      case 14:
        return pick_(30, 700);
      default:
        return pick_(0, 1) == 0 ? 0 : pick_(700, 2500);
    }
  }

 private:
  struct Stroke {
    int vk;
    char32_t ch;
    unsigned modifiers;
  };

  sys::Point AnyPoint() {
    sys::Size client{400, 300};
    if (const sys::HeadlessWindow* w = host_.MainWindow()) client = w->ClientSize();
    // A little beyond the edges too: a captured mouse goes on hearing the pointer there.
    return {pick_(-8, client.cx + 8), pick_(-8, client.cy + 8)};
  }
  sys::MouseButton AnyButton() {
    switch (pick_(0, 5)) {
      case 4:
        return sys::MouseButton::Right;
      case 5:
        return sys::MouseButton::Middle;
      default:
        return sys::MouseButton::Left;
    }
  }
  unsigned AnyModifiers() {
    switch (pick_(0, 9)) {
      case 0:
        return sys::kModShift;
      case 1:
        return sys::kModCtrl;
      case 2:
        return sys::kModAlt;
      case 3:
        return pick_(0, 7);
      default:
        return 0;
    }
  }

  Stroke AnyKey() {
    struct Named {
      int vk;
      char32_t ch;
    };
    static constexpr Named kKeys[] = {
        {sys::VK_TAB, U'\t'}, {sys::VK_LEFT, 0},     {sys::VK_UP, 0},         {sys::VK_RIGHT, 0},
        {sys::VK_DOWN, 0},    {sys::VK_SPACE, U' '}, {sys::VK_RETURN, U'\r'}, {sys::VK_ESCAPE, 27},
        {sys::VK_HOME, 0},    {sys::VK_END, 0},      {sys::VK_PRIOR, 0},      {sys::VK_NEXT, 0},
        {sys::VK_BACK, 8},    {sys::VK_DELETE, 0},   {sys::VK_INSERT, 0},     {sys::VK_F1, 0},
        {sys::VK_F4, 0},      {sys::VK_F10, 0},      {sys::VK_SHIFT, 0},      {sys::VK_CONTROL, 0},
        {sys::VK_MENU, 0},
    };
    const Named& k = kKeys[pick_(0, static_cast<int>(std::size(kKeys)) - 1)];
    unsigned modifiers = AnyModifiers();
    // Alt+F4 closes the window: only the caller does that, at the end.
    if (k.vk == sys::VK_F4) modifiers &= ~static_cast<unsigned>(sys::kModAlt);
    return {k.vk, (modifiers & sys::kModCtrl) ? U'\0' : k.ch, modifiers};
  }

  void TypeKey() {
    const Stroke s = AnyKey();
    host_.Key(s.vk, s.ch, s.modifiers);
  }

  // A letter or digit key as the Latin layout types it, or the Russian layout's letter on the
  // same key; with Ctrl no character, as a desktop gives none.
  void TypeLetter() {
    static constexpr char32_t kRussian[] = U"фисвуапршолдьтщзйкыегмцчня";
    const int which = pick_(0, 35);
    const int vk = which < 26 ? 'A' + which : '0' + (which - 26);
    const unsigned modifiers = AnyModifiers();
    char32_t ch = 0;
    if (!(modifiers & sys::kModCtrl)) {
      if (which >= 26) {
        ch = static_cast<char32_t>(vk);
      } else if (pick_(0, 1) == 0) {
        ch = kRussian[which];
      } else {
        ch = static_cast<char32_t>((modifiers & sys::kModShift) ? vk : vk - 'A' + 'a');
      }
    }
    host_.Key(vk, ch, modifiers);
  }

  sys::HeadlessHost& host_;
  Pick pick_;
};

}  // namespace testing_support
