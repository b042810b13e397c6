// The XSETTINGS table as managers write it, and tables that are cut short, lie about their sizes
// or hold what no manager writes: those are refused whole, with a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "X11XSettings.h"
#include "XSettingsTable.h"

namespace x11test {
namespace {

using sys::x11::ParseXSettings;
using sys::x11::XSetting;
using sys::x11::XSettingColor;
using sys::x11::XSettings;
using Bytes = std::vector<std::uint8_t>;

std::optional<XSettings> Parse(const Bytes& bytes, std::string* error = nullptr) {
  std::string why;
  auto table = ParseXSettings(bytes, why);
  if (error) *error = why;
  EXPECT_EQ(table.has_value(), why.empty()) << why;
  return table;
}

// Every type, names and strings of every length modulo four (so every amount of padding), and
// integers whose bytes differ, read alike in both byte orders.
TEST(XSettingsParser, ReadsEveryTypeInBothByteOrders) {
  for (const bool msbFirst : {false, true}) {
    SCOPED_TRACE(msbFirst ? "MSB first" : "LSB first");
    const Bytes bytes = XSettingsTable(msbFirst, 0x01020304)
                            .Integer("Xft/DPI", 147456, 7)
                            .Integer("N", -2, 0x0A0B0C0D)
                            .String("Net/ThemeName", "Adwaita", 3)
                            .String("Gtk/FontName", "")
                            .String("Gtk/IMModule", "abcd")
                            .String("", "x")
                            .Color("Gtk/Color", 0x1122, 0x3344, 0x5566, 0xFFFF, 9)
                            .Integer("Xft/Antialias", 0x7FFFFFFF)
                            .Bytes();
    const auto table = Parse(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->serial, 0x01020304u);
    const std::vector<XSetting> expected = {
        {"Xft/DPI", 7, std::int32_t{147456}},
        {"N", 0x0A0B0C0D, std::int32_t{-2}},
        {"Net/ThemeName", 3, std::string("Adwaita")},
        {"Gtk/FontName", 0, std::string()},
        {"Gtk/IMModule", 0, std::string("abcd")},
        {"", 0, std::string("x")},
        {"Gtk/Color", 9, XSettingColor{0x1122, 0x3344, 0x5566, 0xFFFF}},
        {"Xft/Antialias", 0, std::int32_t{0x7FFFFFFF}},
    };
    EXPECT_EQ(table->settings, expected);
  }
}

// A table as another manager wrote it: xsettingsd's, captured from the server (it is also a seed
// of the fuzz target), with its colour given as red 65535, green 32768, blue 0.
TEST(XSettingsParser, ReadsATableXsettingsdPublished) {
  std::ifstream file(CLASSIC_SOURCE_DIR "/fuzz/corpus/xsettings/xsettingsd-captured.bin",
                     std::ios::binary);
  ASSERT_TRUE(file);
  const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto table = Parse(bytes);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->settings.size(), 13u);
  const auto value = [&](const char* name) {
    const XSetting* s = table->Find(name);
    return s ? s->value : XSetting::Value();
  };
  EXPECT_EQ(value("Xft/DPI"), XSetting::Value(std::int32_t{147456}));
  EXPECT_EQ(value("Xft/HintStyle"), XSetting::Value(std::string("hintslight")));
  EXPECT_EQ(value("Gtk/CursorThemeName"), XSetting::Value(std::string("DMZ-White")));
  EXPECT_EQ(value("Gtk/CursorThemeSize"), XSetting::Value(std::int32_t{48}));
  EXPECT_EQ(value("Gtk/Color"), XSetting::Value(XSettingColor{65535, 32768, 0, 65535}));
}

TEST(XSettingsParser, EmptyTablesTrailingBytesAndNamesGivenTwice) {
  const auto empty = Parse(XSettingsTable(true, 5).Bytes());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->serial, 5u);
  EXPECT_TRUE(empty->settings.empty());

  Bytes bytes = XSettingsTable().Integer("Net/DoubleClickTime", 400).Bytes();
  bytes.insert(bytes.end(), {1, 2, 3});
  const auto trailing = Parse(bytes);
  ASSERT_TRUE(trailing);
  ASSERT_EQ(trailing->settings.size(), 1u);

  const auto twice = Parse(XSettingsTable()
                               .Integer("Net/DoubleClickTime", 400)
                               .String("Net/ThemeName", "A")
                               .Integer("Net/DoubleClickTime", 900)
                               .Bytes());
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->Find("Net/DoubleClickTime")->value, (XSetting::Value(std::int32_t{900})));
  EXPECT_EQ(twice->Find("Net/DoubleClickTim"), nullptr);
}

// A table cut anywhere short of its end is refused, whichever field the cut falls in: the
// header, a name, its padding, a serial, an integer, a string's length, its bytes or its
// padding, a colour.
TEST(XSettingsParser, EveryTruncationIsRefused) {
  for (const bool msbFirst : {false, true}) {
    const Bytes whole = XSettingsTable(msbFirst)
                            .Integer("Xft/Hinting", 1)
                            .String("Xft/RGBA", "rgb")
                            .Color("C", 1, 2, 3, 4)
                            .String("Gtk/CursorThemeName", "DMZ-White")
                            .Bytes();
    ASSERT_TRUE(Parse(whole));
    for (std::size_t n = 0; n < whole.size(); ++n) {
      std::string error;
      EXPECT_FALSE(Parse(Bytes(whole.begin(), whole.begin() + n), &error)) << n << " bytes";
      EXPECT_FALSE(error.empty());
    }
  }
}

// Sizes a hostile manager may claim: each is checked against what is left before anything is
// taken or kept, so none costs more than the bytes given.
TEST(XSettingsParser, HostileCountsLengthsAndTypesAreRefused) {
  const auto patched = [](Bytes bytes, std::size_t at, std::vector<std::uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + at);
    return bytes;
  };
  const Bytes one = XSettingsTable().String("Gtk/CursorThemeName", "DMZ-White").Bytes();
  // Offsets in `one`: the count at 8, the type at 12, the name's length at 14, the string's
  // length at 40.
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"no bytes", {}, "empty"},
      {"byte order 2", patched(one, 0, {2}), "byte order 2"},
      {"byte order 'l'", patched(one, 0, {'l'}), "byte order 108"},
      {"count of 2^32 - 1", patched(one, 8, {0xFF, 0xFF, 0xFF, 0xFF}), "claims 4294967295"},
      {"count of 2", patched(one, 8, {2}), "setting 2 of 2 is cut short"},
      {"count beyond the bytes", patched(one, 8, {5}), "claims 5 settings in 44 bytes"},
      {"name of 65535 bytes", patched(one, 14, {0xFF, 0xFF}), "setting 1 of 1 is cut short"},
      {"string of 2^32 - 1 bytes", patched(one, 40, {0xFF, 0xFF, 0xFF, 0xFF}),
       "(Gtk/CursorThemeName) is cut short"},
      {"string longer than the bytes left", patched(one, 40, {13}), "is cut short"},
      {"string without its padding", Bytes(one.begin(), one.end() - 1), "is cut short"},
      {"type 3", patched(one, 12, {3}), "(Gtk/CursorThemeName) has the unknown type 3"},
      {"type 255", patched(one, 12, {255}), "unknown type 255"},
  };
  ASSERT_EQ(one.size(), 56u);
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // A name of unprintable bytes is shown as question marks.
  std::string error;
  EXPECT_FALSE(Parse(patched(XSettingsTable().Integer("a\nb", 1).Bytes(), 12, {7}), &error));
  EXPECT_NE(error.find("(a?b)"), std::string::npos) << error;
}

}  // namespace
}  // namespace x11test
