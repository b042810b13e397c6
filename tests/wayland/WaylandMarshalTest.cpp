// How the host hands requests to the loaded libwayland-client: the varargs the protocols' inline
// functions pass, read by signature, and the interfaces a proxy's class name finds.
#include <gtest/gtest.h>
#include <wayland-client-protocol.h>

#include <cstdarg>
#include <cstring>
#include <span>
#include <string>

#include "WaylandMarshal.h"
#include "protocol-interfaces.h"
#include "xdg-shell-client-protocol.h"

namespace {

using namespace sys::wayland;

std::span<const wl_interface* const> Compiled() {
  return {kProtocolInterfaces, kProtocolInterfaceCount};
}

// Called as the inline functions call wl_proxy_marshal_flags: the values after the signature.
int Read(wl_argument* out, const char* signature, ...) {
  std::va_list values;
  va_start(values, signature);
  const int count = ReadMessageArguments(signature, values, out);
  va_end(values);
  return count;
}

TEST(WaylandMarshalTest, ReadsEachKindOfArgumentInOrder) {
  wl_array array{};
  int object = 0;
  auto* const some = reinterpret_cast<wl_object*>(&object);
  wl_argument a[kMaxMessageArguments]{};
  // One of each, with a nullable string and object, a since-version and a new id between.
  ASSERT_EQ(Read(a, "2iuf?sn?oah", -7, 4000000000u, wl_fixed_from_int(-3), "title",
                 static_cast<void*>(nullptr), some, &array, 9),
            8);
  EXPECT_EQ(a[0].i, -7);
  EXPECT_EQ(a[1].u, 4000000000u);
  EXPECT_EQ(wl_fixed_to_int(a[2].f), -3);
  EXPECT_STREQ(a[3].s, "title");
  EXPECT_EQ(a[4].o, nullptr);
  EXPECT_EQ(a[5].o, some);
  EXPECT_EQ(a[6].a, &array);
  EXPECT_EQ(a[7].h, 9);
  // Nullable values passed as null stay null.
  ASSERT_EQ(Read(a, "?s?o", static_cast<const char*>(nullptr), static_cast<wl_object*>(nullptr)),
            2);
  EXPECT_EQ(a[0].s, nullptr);
  EXPECT_EQ(a[1].o, nullptr);
}

TEST(WaylandMarshalTest, RegistryBindTakesTheInterfaceNameAndVersionBeforeTheNewId) {
  const wl_message& bind = wl_registry_interface.methods[WL_REGISTRY_BIND];
  wl_argument a[kMaxMessageArguments]{};
  ASSERT_EQ(
      Read(a, bind.signature, 12u, wl_compositor_interface.name, 4u, static_cast<void*>(nullptr)),
      4);
  EXPECT_EQ(a[0].u, 12u);
  EXPECT_STREQ(a[1].s, "wl_compositor");
  EXPECT_EQ(a[2].u, 4u);
}

TEST(WaylandMarshalTest, RefusesUnknownLettersAndTooManyArguments) {
  wl_argument a[kMaxMessageArguments]{};
  EXPECT_EQ(Read(a, "ux", 1u, 2u), -1);
  EXPECT_EQ(Read(a, ""), 0);
  EXPECT_EQ(Read(a, "3"), 0);
  const std::string most(kMaxMessageArguments, 'u');
  EXPECT_EQ(Read(a, most.c_str(), 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u,
                 1u, 1u, 1u, 1u),
            kMaxMessageArguments);
  // One more is refused before any value is read.
  EXPECT_EQ(Read(a, (most + "u").c_str(), 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u, 1u,
                 1u, 1u, 1u, 1u, 1u, 1u),
            -1);
}

// The arguments a signature names, or -1 for a letter the reader does not know.
int ArgumentsOf(const char* signature) {
  int count = 0;
  for (const char* c = signature; *c; ++c) {
    if (std::strchr("iufsonah", *c)) {
      ++count;
    } else if (!std::strchr("0123456789?", *c)) {
      return -1;
    }
  }
  return count;
}

// Every message of every interface compiled in must be one the reader takes, and every
// interface a message names must be among them: a request on a proxy the compositor made (a data
// offer, say) is read by the interface its event named.
TEST(WaylandMarshalTest, EveryCompiledMessageIsReadableAndEveryNamedInterfaceIsCompiled) {
  ASSERT_NE(FindInterface(Compiled(), "wl_display"), nullptr);
  ASSERT_NE(FindInterface(Compiled(), "xdg_wm_base"), nullptr);
  for (const wl_interface* i : Compiled()) {
    SCOPED_TRACE(i->name);
    for (const auto& messages :
         {std::span(i->methods, i->method_count), std::span(i->events, i->event_count)}) {
      for (const wl_message& message : messages) {
        const int count = ArgumentsOf(message.signature);
        EXPECT_GE(count, 0) << message.name << " " << message.signature;
        EXPECT_LE(count, kMaxMessageArguments) << message.name;
        for (int k = 0; k < count; ++k) {
          if (const wl_interface* named = message.types[k]) {
            EXPECT_EQ(FindInterface(Compiled(), named->name), named) << message.name;
          }
        }
      }
    }
  }
}

TEST(WaylandMarshalTest, FindsByTheSameNameOrAnEqualOne) {
  // A proxy made with a compiled interface: its class is that interface's own name.
  EXPECT_EQ(FindInterface(Compiled(), xdg_toplevel_interface.name), &xdg_toplevel_interface);
  // wl_display's proxy, which the library makes with its own interface: an equal name.
  const std::string display = "wl_display";
  EXPECT_EQ(FindInterface(Compiled(), display.c_str()), &wl_display_interface);
  EXPECT_EQ(FindInterface(Compiled(), "wl_nothing"), nullptr);
  EXPECT_EQ(FindInterface(Compiled(), nullptr), nullptr);
  EXPECT_EQ(FindInterface({}, "wl_display"), nullptr);
}

}  // namespace
