// The desktop's settings from its resources and its XSETTINGS manager together: where both give a
// usable value the manager's counts; an unusable one counts for nothing and is named.
#include <gtest/gtest.h>

#include "X11DesktopSettings.h"
#include "XSettingsTable.h"

namespace x11test {
namespace {

using namespace sys::x11;
using sys::TextRendering;
using HintStyle = TextRendering::HintStyle;
using Subpixel = TextRendering::Subpixel;
using Switch = TextRendering::Switch;

// Takes the table through its byte form: its bytes are parsed as a manager's property would be,
// each source becomes settings of its own, and only then are the two merged. The argument order of
// MergeSettings carries the precedence: resources first, the manager second.
DesktopSettings Merged(const std::string& resources, const XSettingsTable& table) {
  std::string error;
  const auto parsed = ParseXSettings(table.Bytes(), error);
  EXPECT_TRUE(parsed) << error;
  return MergeSettings(SettingsFromResources(resources), SettingsFromXSettings(*parsed));
}

// Ends each line with a newline, so an empty list gives "" and one string comparison checks the
// number, order and wording of the reports together.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The manager's value is in 1024ths of a dot per inch and is rounded to the nearest whole: 120 *
// 1024 + 511 is just under 120.5 and gives 120, while one more is exactly 120.5 and gives 121.
// After rounding, 961 is out of range and is named, and the resources' 120 is used instead. Zero
// and -1 fall back as well, but without a report. When both sources are unusable, both are named,
// the manager's first.
TEST(DesktopSettings, DotsPerInchFromTheManagerWinRoundedFromTheir1024ths) {
  struct Case {
    const char* resources;
    std::int32_t xftDpi;  // 0: none in the table
    std::optional<int> dpi;
    const char* unusable;
  };
  const Case cases[] = {
      {"Xft.dpi:\t120\n", 144 * 1024, 144, ""},
      {"", 120 * 1024 + 511, 120, ""},
      {"", 120 * 1024 + 512, 121, ""},
      {"Xft.dpi:\t120\n", -1, 120, ""},  // the manager leaves it to others
      {"Xft.dpi:\t120\n", 0, 120, ""},
      {"", 24 * 1024, 24, ""},
      {"Xft.dpi:\t120\n", 961 * 1024, 120, "Xft/DPI 984064 (in 1024ths)"},
      {"", 5, std::nullopt, "Xft/DPI 5 (in 1024ths)"},
      {"Xft.dpi:\tabc\n", -7, std::nullopt, "Xft/DPI -7 (in 1024ths), Xft.dpi \"abc\""},
      // A usable value of the manager's makes the resources' unusable one moot.
      {"Xft.dpi:\tabc\n", 96 * 1024, 96, ""},
  };
  for (const Case& c : cases) {
    XSettingsTable table;
    // A case with 0 leaves the setting out of the table altogether, while -1 is really written
    // into it, so the two reach the fallback by different ways.
    if (c.xftDpi) table.Integer("Xft/DPI", c.xftDpi);
    const DesktopSettings s = Merged(c.resources, table);
    EXPECT_EQ(s.dpi, c.dpi) << c.resources << " " << c.xftDpi;
    EXPECT_EQ(s.unusableDpi, c.unusable) << c.resources << " " << c.xftDpi;
  }
}

// Each field is decided on its own: with just a hint style and an RGBA order in the table,
// antialiasing and hinting stay as the resources set them. "HintNone" shows that the style's name
// is matched whatever its case. A number out of range, a value of the wrong type and an unknown
// name each fall back to the resources, and the reports come in the order antialias, hinting, hint
// style, RGBA.
TEST(DesktopSettings, TextSettingsFromTheManagerWinFieldByField) {
  // Each value here differs from the one the second case puts in the table, so a field taken from
  // the wrong source shows up in the comparison.
  const std::string resources =
      "Xft.antialias:\t1\nXft.hinting:\t1\nXft.hintstyle:\thintfull\nXft.rgba:\tbgr\n";
  struct Case {
    XSettingsTable table;
    TextRendering text;
    const char* unusable;
  };
  const auto text = [](Switch aa, Switch hinting, HintStyle style, Subpixel rgba) {
    TextRendering t;
    t.antialias = aa;
    t.hinting = hinting;
    t.hintStyle = style;
    t.rgba = rgba;
    return t;
  };
  const TextRendering fromResources = text(Switch::On, Switch::On, HintStyle::Full, Subpixel::Bgr);
  const Case cases[] = {
      {XSettingsTable(), fromResources, ""},
      {XSettingsTable()
           .Integer("Xft/Antialias", 0)
           .Integer("Xft/Hinting", 0)
           .String("Xft/HintStyle", "hintslight")
           .String("Xft/RGBA", "vrgb"),
       text(Switch::Off, Switch::Off, HintStyle::Slight, Subpixel::Vrgb), ""},
      {XSettingsTable().String("Xft/HintStyle", "HintNone").String("Xft/RGBA", "none"),
       text(Switch::On, Switch::On, HintStyle::None, Subpixel::None), ""},
      // -1 and "unknown" leave a setting to the resources.
      {XSettingsTable().Integer("Xft/Antialias", -1).String("Xft/RGBA", "unknown"), fromResources,
       ""},
      {XSettingsTable()
           .Integer("Xft/Antialias", 2)
           .String("Xft/Hinting", "1")
           .String("Xft/HintStyle", "full")
           .Integer("Xft/RGBA", 1),
       fromResources,
       "Xft/Antialias 2 is not from 0 to 1\nXft/Hinting is no integer\n"
       "Xft/HintStyle \"full\" is none of hintnone, hintslight, hintmedium, hintfull\n"
       "Xft/RGBA is no string\n"},
  };
  for (const Case& c : cases) {
    const DesktopSettings s = Merged(resources, c.table);
    EXPECT_EQ(s.text, c.text) << Joined(s.unusable);
    EXPECT_EQ(Joined(s.unusable), c.unusable);
  }
}

// Without a usable value from the manager the result is 500 ms and a distance of 2. The cases sit
// on the edges of the ranges: a time of 1 is taken but 0 and 5001 are not, and a distance of 0 is
// taken but 257 is not. The string "4" is refused as well, since a string is not converted to a
// number.
TEST(DesktopSettings, DoubleClickFromTheManagerOrTheClassicValues) {
  struct Case {
    XSettingsTable table;
    sys::DoubleClickSettings expected;
    const char* unusable;
  };
  const Case cases[] = {
      {XSettingsTable(), {500, 2}, ""},
      {XSettingsTable().Integer("Net/DoubleClickTime", 1000).Integer("Net/DoubleClickDistance", 5),
       {1000, 5},
       ""},
      {XSettingsTable().Integer("Net/DoubleClickTime", 1).Integer("Net/DoubleClickDistance", 0),
       {1, 0},
       ""},
      {XSettingsTable().Integer("Net/DoubleClickTime", 0).Integer("Net/DoubleClickDistance", 257),
       {500, 2},
       "Net/DoubleClickTime 0 is not from 1 to 5000\n"
       "Net/DoubleClickDistance 257 is not from 0 to 256\n"},
      {XSettingsTable().Integer("Net/DoubleClickTime", 5001).String("Net/DoubleClickDistance", "4"),
       {500, 2},
       "Net/DoubleClickTime 5001 is not from 1 to 5000\nNet/DoubleClickDistance is no integer\n"},
  };
  for (const Case& c : cases) {
    const DesktopSettings s = Merged("", c.table);
    // The defaults show up in the result of DoubleClickOf, so the check is made on that and not on
    // the fields of the merged settings.
    EXPECT_EQ(DoubleClickOf(s), c.expected) << Joined(s.unusable);
    EXPECT_EQ(Joined(s.unusable), c.unusable);
  }
}

// An unusable size in the resources is passed over without a report, whereas one from the manager
// is named. A later unusable line does not undo an earlier usable one: 32 stays although the next
// number is too large for an int. A theme name with control characters is refused as a whole, and
// the report shows each of them as "?", which keeps it on one line.
TEST(DesktopSettings, CursorThemeAndSizeFromTheManagerOverTheResources) {
  struct Case {
    const char* resources;
    XSettingsTable table;
    // An empty theme and a size of 0 mean that neither source gave a usable one.
    std::string theme;
    int size;
    const char* unusable;
  };
  const Case cases[] = {
      {"", XSettingsTable(), "", 0, ""},
      {"Xcursor.theme:\tDMZ-Black\nXcursor.size:\t24\n", XSettingsTable(), "DMZ-Black", 24, ""},
      {"Xcursor.theme:\tDMZ-Black\nXcursor.size:\t24\n",
       XSettingsTable()
           .String("Gtk/CursorThemeName", "DMZ-White")
           .Integer("Gtk/CursorThemeSize", 48),
       "DMZ-White", 48, ""},
      // An empty name and a size of 0 are the manager's "none".
      {"Xcursor.theme:\tDMZ-Black\nXcursor.size:\t24\n",
       XSettingsTable().String("Gtk/CursorThemeName", "").Integer("Gtk/CursorThemeSize", 0),
       "DMZ-Black", 24, ""},
      {"Xcursor.size:\t0\nXcursor.size:\t513\nXcursor.size:\tbig\nXcursor.size:\t-4\n",
       XSettingsTable(), "", 0, ""},
      {"Xcursor.size:\t32\nXcursor.size:\t99999999999999999999\n", XSettingsTable(), "", 32, ""},
      {"Xcursor.theme:\tDMZ-Black\nXcursor.size:\t24\n",
       XSettingsTable()
           .String("Gtk/CursorThemeName", "x\nXcursor.size:\t9")
           .Integer("Gtk/CursorThemeSize", 513),
       "DMZ-Black", 24,
       "Gtk/CursorThemeName \"x?Xcursor.size:?9\" holds control characters\n"
       "Gtk/CursorThemeSize 513 is not from 1 to 512\n"},
  };
  for (const Case& c : cases) {
    const DesktopSettings s = Merged(c.resources, c.table);
    EXPECT_EQ(s.cursorTheme, c.theme) << c.resources;
    EXPECT_EQ(s.cursorSize, c.size) << c.resources;
    EXPECT_EQ(Joined(s.unusable), c.unusable);
  }
}

}  // namespace
}  // namespace x11test
