// A program's kept face matches while fonts are installed: in a mount namespace of the test's own,
// with a folder of its own over /usr/local/share/fonts and a copy of fontconfig's system cache
// over /var/cache/fontconfig, ArrowPair starts again and again as fonts change, and the loader
// tells whether it loaded fontconfig. A start with nothing changed asks fontconfig nothing, nor
// one after fc-cache wrote the caches again for unchanged folders; a new folder in a font root,
// and a font put into a deeper folder and taken in by fc-cache, each make the next start match
// anew; the window looks the same throughout.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CacheFiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FileBytes;

// Each start leaves its picture, and its matches file with that file's inode (a file written
// again is a new one), under its own name.
constexpr char kScript[] = R"(set -e
mkdir -p "$R/fccache" "$R/local" "$R/cache"
cp -a /var/cache/fontconfig/. "$R/fccache/"
mount --bind "$R/fccache" /var/cache/fontconfig
mount --bind "$R/local" /usr/local/share/fonts
# Times set back, as folders that settled long ago.
settle() { touch -d "$2" "$1"; }
# fc-cache as the system runs it; the programs, the user's, cannot write the cache themselves.
fccache() {
  mount -o remount,bind,rw /var/cache/fontconfig
  fc-cache $1
  settle /var/cache/fontconfig "$2"
  mount -o remount,bind,ro /var/cache/fontconfig
}
# Each start leaves its picture and what the loader said it loaded.
start() {
  LD_DEBUG=files CLASSIC_HOST=headless CLASSIC_PNG="$R/$1.png" XDG_CACHE_HOME="$R/cache" \
    "$EXE" >/dev/null 2>"$R/$1.loaded"
}
settle /usr/local/share/fonts '6 days ago'
fccache /usr/local/share/fonts '6 days ago'
start first
start unchanged
fccache '-f /usr/local/share/fonts' '5 days ago'
start rewritten
start restamped
mkdir /usr/local/share/fonts/new
settle /usr/local/share/fonts '4 days ago'
start folder
cp "$FONT" /usr/local/share/fonts/new/
settle /usr/local/share/fonts/new '3 days ago'
fccache /usr/local/share/fonts '3 days ago'
start font
start again
)";

constexpr char kAddedFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontChange, FontconfigIsAskedOnlyOnceAFontFolderChanged) {
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no mount namespace to be had";
  if (!fs::is_directory("/usr/local/share/fonts") || !fs::is_directory("/var/cache/fontconfig") ||
      !fs::exists(kAddedFont) || std::system("command -v fc-cache >/dev/null") != 0)
    GTEST_SKIP() << "needs /usr/local/share/fonts, fontconfig's system cache, fc-cache and "
                 << kAddedFont;
  std::string pattern = ::testing::TempDir() + "font-change-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const fs::path script = root / "change.sh";
  std::ofstream(script) << kScript;
  const std::string command = "R='" + root.string() + "' EXE='" + ARROWPAIR_EXE + "' FONT='" +
                              kAddedFont + "' timeout 60 unshare -rm sh " + script.string() +
                              " >'" + (root / "log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << FileBytes(root / "log");

  const auto askedFontconfig = [&](const std::string& start) {
    return FileBytes(root / (start + ".loaded")).find("file=libfontconfig.so.1") !=
           std::string::npos;
  };
  const struct {
    const char* start;
    bool asks;
  } starts[] = {{"first", true},  {"unchanged", false}, {"rewritten", false}, {"restamped", false},
                {"folder", true}, {"font", true},       {"again", false}};
  for (const auto& s : starts)
    EXPECT_EQ(askedFontconfig(s.start), s.asks) << s.start << ": " << FileBytes(root / "log");
  const std::string picture = FileBytes(root / "first.png");
  ASSERT_FALSE(picture.empty());
  for (const auto& s : starts)
    EXPECT_EQ(FileBytes(root / (s.start + std::string(".png"))), picture) << s.start;
  fs::remove_all(root);
}

}  // namespace
