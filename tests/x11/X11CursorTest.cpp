// The pointer over the host's windows: the arrow of the desktop's cursor theme in the size it
// asks for (the XSETTINGS manager's theme and size winning over the resources'), put on once the
// pointer comes over a window and again when the desktop changes them; the server's own arrow
// where no theme is installed.
#include <sys/stat.h>

#include "X11Fixture.h"
#include "X11Host.h"
#include "XSettingsManager.h"

namespace x11test {
namespace {

constexpr char kThemes[] = "/usr/share/icons";
// A small theme Debian has (dmz-cursor-theme), whose arrow comes in 24, 32 and 48 pixels.
constexpr char kTheme[] = "DMZ-White";

class X11CursorTest : public X11Fixture {
 protected:
  void TearDown() override {
    window_.reset();
    X11Fixture::TearDown();
  }
  void UseInstalledThemes() {
    struct stat st {};
    const std::string arrow = std::string(kThemes) + "/" + kTheme + "/cursors/left_ptr";
    if (stat(arrow.c_str(), &st) != 0) GTEST_SKIP() << "dmz-cursor-theme is not installed";
    setenv("XCURSOR_PATH", kThemes, 1);
  }
  void RestartHost() {
    host_.reset();
    std::string error;
    host_ = sys::CreateX11Host(error);
    ASSERT_TRUE(host_) << error;
  }
  // Shows a window and puts the pointer over it.
  void ShowWindow() {
    window_ = MakeWindow(Params());
    ShowAndWait(*window_);
    probe_->MovePointer(IdOf(*window_), {100, 80});
  }
  // Waits for the pointer's picture to be `side` pixels wide and high.
  bool AwaitArrow(int side) {
    return PumpUntil([&] {
      cursor_ = probe_->CursorImage();
      return cursor_ && cursor_->width == side && cursor_->height == side;
    });
  }
  std::string Seen() const {
    return cursor_ ? std::to_string(cursor_->width) + " x " + std::to_string(cursor_->height)
                   : "no picture";
  }

  std::unique_ptr<sys::HostWindow> window_;
  std::optional<Probe::Cursor> cursor_;
};

TEST_F(X11CursorTest, TheThemesArrowInTheSizeTheResourcesAskFor) {
  UseInstalledThemes();
  if (IsSkipped()) return;
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER",
                    std::string("Xcursor.theme:\t") + kTheme + "\nXcursor.size:\t48\n");
  RestartHost();
  ShowWindow();
  EXPECT_TRUE(AwaitArrow(48)) << Seen();
  // An arrow that points up and to the left from its hot spot.
  EXPECT_LT(cursor_->hotSpot.x, 24);
  EXPECT_LT(cursor_->hotSpot.y, 24);
}

TEST_F(X11CursorTest, TheManagersThemeAndSizeWinAndTheirChangesAreFollowed) {
  UseInstalledThemes();
  if (IsSkipped()) return;
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER",
                    "Xcursor.theme:\tNoSuchTheme\nXcursor.size:\t24\n");
  XSettingsManager manager(*probe_);
  manager.Start(
      XSettingsTable().String("Gtk/CursorThemeName", kTheme).Integer("Gtk/CursorThemeSize", 48));
  RestartHost();
  ShowWindow();
  EXPECT_TRUE(AwaitArrow(48)) << Seen();

  manager.Publish(
      XSettingsTable().String("Gtk/CursorThemeName", kTheme).Integer("Gtk/CursorThemeSize", 32));
  EXPECT_TRUE(AwaitArrow(32)) << Seen();
  // Once the manager is gone, the resources' size counts, in the theme they name (none here is
  // installed, so the machine's default one, or the server's arrow without one: not 32).
  manager.Stop();
  EXPECT_TRUE(PumpUntil([&] {
    cursor_ = probe_->CursorImage();
    return cursor_ && cursor_->width != 32;
  })) << Seen();
}

TEST_F(X11CursorTest, WithoutAnInstalledThemeTheArrowIsTheServers) {
  // The fixture's folder of themes has none.
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER",
                    std::string("Xcursor.theme:\t") + kTheme + "\nXcursor.size:\t48\n");
  testing::internal::CaptureStderr();
  RestartHost();
  ShowWindow();
  // The host loads the theme's arrow once it hears the pointer come over the window, and puts it
  // on at its next wait.
  ASSERT_TRUE(PumpUntil([&] { return !listener_.mouse.empty(); }));
  for (int i = 0; i < 50 && host_->WaitEvents(20); ++i) {
  }
  const std::string said = testing::internal::GetCapturedStderr();
  cursor_ = probe_->CursorImage();
  ASSERT_TRUE(cursor_);
  EXPECT_EQ(cursor_->width, 10) << Seen();
  EXPECT_EQ(cursor_->height, 16) << Seen();
  EXPECT_NE(said.find("the cursor theme \"DMZ-White\" is not installed"), std::string::npos)
      << said;
}

}  // namespace
}  // namespace x11test
