// The host a program starts on, from its environment.
#include "HostChoice.h"

#include <gtest/gtest.h>

namespace {

using sys::ChooseHost;
using sys::HostKind;

// Feeds ChooseHost four environment values per row and checks the kind of host chosen and whether
// X11 may be tried after it. A null pointer stands for a variable that is not set.
TEST(HostChoiceTest, EnvironmentTable) {
  struct Case {
    const char* classic;
    const char* wayland;
    const char* socket;
    const char* display;
    HostKind kind;
    bool fallBack;
  };
  // Fallback is expected in one row only, where Wayland is picked without being named and a
  // display is set too. Names match by exact case, so "Wayland" is Unknown, and an unknown name
  // does not give way to the display.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, HostKind::X11, false},  // fails naming both
      {nullptr, nullptr, nullptr, ":0", HostKind::X11, false},
      {nullptr, "wayland-0", nullptr, nullptr, HostKind::Wayland, false},
      {nullptr, "wayland-0", nullptr, ":0", HostKind::Wayland, true},
      {nullptr, nullptr, "5", nullptr, HostKind::Wayland, false},
      {nullptr, "", nullptr, ":0", HostKind::X11, false},  // empty is unset
      {"", "wayland-0", nullptr, nullptr, HostKind::Wayland, false},
      // A host asked for by name gets no fallback.
      {"wayland", nullptr, nullptr, ":0", HostKind::Wayland, false},
      {"x11", "wayland-0", nullptr, ":0", HostKind::X11, false},
      {"headless", "wayland-0", nullptr, ":0", HostKind::Headless, false},
      {"Wayland", nullptr, nullptr, nullptr, HostKind::Unknown, false},
      {"sdl", nullptr, nullptr, ":0", HostKind::Unknown, false},
  };
  for (const Case& c : cases) {
    const sys::HostChoice choice = ChooseHost({c.classic, c.wayland, c.socket, c.display});
    // A std::string cannot be built from a null pointer, so unset values are shown as "-".
    SCOPED_TRACE(std::string(c.classic ? c.classic : "-") + " " + (c.wayland ? c.wayland : "-") +
                 " " + (c.display ? c.display : "-"));
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.fallBackToX11, c.fallBack);
  }
}

}  // namespace
