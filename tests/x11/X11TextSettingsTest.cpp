// The desktop's font settings in the X resources: read at start and again whenever the desktop
// changes them, as desktops publish them (Xft.antialias, Xft.hinting, Xft.hintstyle, Xft.rgba).
#include "X11Fixture.h"
#include "X11Host.h"
#include "X11Resources.h"

namespace x11test {
namespace {

using sys::TextRendering;
using sys::x11::ParseXftTextRendering;
using HintStyle = TextRendering::HintStyle;
using Subpixel = TextRendering::Subpixel;
using Switch = TextRendering::Switch;

// Builds the whole expected value for one text, in the order the desktop's four resources are
// listed. A resource that the text leaves out or gives an unusable value is passed as Unset.
TextRendering Settings(Switch antialias, Switch hinting, HintStyle style, Subpixel rgba) {
  TextRendering s;
  s.antialias = antialias;
  s.hinting = hinting;
  s.hintStyle = style;
  s.rgba = rgba;
  return s;
}

// Each text is parsed on its own and the whole result compared, so a line that changes a setting
// it does not name fails as well. The cases expecting {} hold no usable line.
TEST(X11TextSettings, XftResourcesAreRead) {
  const auto U = Switch::Unset;
  struct Case {
    const char* text;
    TextRendering settings;
  };
  const Case cases[] = {
      {"", {}},
      {"Xft.dpi:\t96\n", {}},
      {"Xft.antialias:\t1\nXft.hinting:\t1\nXft.hintstyle:\thintfull\nXft.rgba:\tnone\n",
       Settings(Switch::On, Switch::On, HintStyle::Full, Subpixel::None)},
      {"Xft.antialias:\t0\n", Settings(Switch::Off, U, HintStyle::Unset, Subpixel::Unset)},
      {"Xft.antialias: false\nXft.hinting: off\n",
       Settings(Switch::Off, Switch::Off, HintStyle::Unset, Subpixel::Unset)},
      {"Xft.antialias: Yes\nXft.hinting: TRUE\n",
       Settings(Switch::On, Switch::On, HintStyle::Unset, Subpixel::Unset)},
      {"Xft.hintstyle:\thintnone\n", Settings(U, U, HintStyle::None, Subpixel::Unset)},
      {"Xft.hintstyle:\thintslight\n", Settings(U, U, HintStyle::Slight, Subpixel::Unset)},
      {"Xft.hintstyle:\thintmedium\n", Settings(U, U, HintStyle::Medium, Subpixel::Unset)},
      {"Xft.rgba:\trgb\n", Settings(U, U, HintStyle::Unset, Subpixel::Rgb)},
      {"Xft.rgba:\tbgr\n", Settings(U, U, HintStyle::Unset, Subpixel::Bgr)},
      {"  Xft.rgba :\tvrgb\r\n", Settings(U, U, HintStyle::Unset, Subpixel::Vrgb)},
      {"Xft.rgba:\tVBGR\n", Settings(U, U, HintStyle::Unset, Subpixel::Vbgr)},
      {"Xft.rgba:\tunknown\n", {}},
      // The last usable line counts; an unusable one changes nothing.
      {"Xft.rgba:\trgb\nXft.rgba:\tbgr\n", Settings(U, U, HintStyle::Unset, Subpixel::Bgr)},
      {"Xft.rgba:\trgb\nXft.rgba:\tpurple\n", Settings(U, U, HintStyle::Unset, Subpixel::Rgb)},
      {"Xft.antialias:\t2\nXft.hinting:\nXft.hintstyle:\tfull\nXft.rgba:\t1\n", {}},
      {"Xft.antialiasing:\t0\n*antialias:\t0\nXft.hintstyles:\thintnone\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseXftTextRendering(c.text), c.settings) << c.text;
}

// A fixture class of its own, because googletest does not let TEST and TEST_F share one suite
// name.
class X11TextSettingsTest : public X11Fixture {};

TEST_F(X11TextSettingsTest, ReadAtStartAndAgainWhenTheDesktopChangesThem) {
  // Set before the host is created, as the first expectation is about what the host reads while
  // starting.
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER",
                    "Xft.dpi:\t120\nXft.antialias:\t1\nXft.rgba:\tbgr\n");
  std::string error;
  host_ = sys::CreateX11Host(error);
  ASSERT_TRUE(host_) << error;
  // The text says nothing of hinting or hint style, so both must be Unset, not a guessed default.
  EXPECT_EQ(host_->TextRenderingSettings(),
            Settings(Switch::On, Switch::Unset, HintStyle::Unset, Subpixel::Bgr));

  // Counts only changes after the start; the first read happened before the handler was set.
  int changes = 0;
  host_->SetSystemHandlers([&] { ++changes; }, nullptr);
  // This replaces the resources as a whole. Xft.rgba is gone from the new text, so Bgr must fall
  // back to Unset below and not linger from the old one.
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER",
                    "Xft.dpi:\t144\nXft.antialias:\t0\nXft.hintstyle:\thintslight\n");
  ASSERT_TRUE(PumpUntil([&] { return changes == 1; }));
  // By the time the windows hear of the change, the host has the new settings.
  EXPECT_EQ(host_->TextRenderingSettings(),
            Settings(Switch::Off, Switch::Unset, HintStyle::Slight, Subpixel::Unset));
  // The dots per inch scaled the windows when they were built; they stay.
  EXPECT_EQ(host_->ScreenDpi(), 120);

  // This request goes straight to xcb, which only queues it; the Sync after it gets it to the
  // server, without which the host would have no change to notice.
  xcb_delete_property(probe_->Conn(), probe_->Root(), XCB_ATOM_RESOURCE_MANAGER);
  probe_->Sync();
  ASSERT_TRUE(PumpUntil([&] { return changes == 2; }));
  // With no resources left, Off and Slight from the previous text must be forgotten too.
  EXPECT_EQ(host_->TextRenderingSettings(), TextRendering{});
}

}  // namespace
}  // namespace x11test
