// The faces kept from earlier runs: found again while the font folders are as they were, stale as
// soon as a font is installed or removed (as a root's time or fontconfig's cache tells), never a
// file that is gone, and harmless when the file is damaged or cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "FaceMatchCache.h"
#include "FontEngine.h"
#include "FontFolders.h"

namespace {

namespace fs = std::filesystem;
using sys::FaceChoice;
using sys::FaceMatchCache;
using sys::FaceRequest;

// Sets a folder's time a day back, as an installed folder that settled long ago.
void Settle(const fs::path& folder) {
  // The two entries are the access and modification times. Creating or removing an entry renews a
  // folder's modification time, so this has to come after the last change made inside the folder.
  const timespec times[2] = {{std::time(nullptr) - 86400, 0}, {std::time(nullptr) - 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0) << folder;
}

// Creates a one-byte file, which is not a usable font. Creating it also renews the modification
// time of the folder around it, which several tests rely on.
void Touch(const fs::path& file) {
  std::ofstream(file) << "x";
}

class FaceMatchCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "face-matches-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fonts_ = root_ / "fonts";
    fs::create_directories(fonts_ / "truetype" / "dejavu");
    Touch(fonts_ / "truetype" / "dejavu" / "DejaVuSansCondensed.ttf");
    fontconfigCache_ = root_ / "fontconfig";
    fs::create_directories(fontconfigCache_);
    Touch(fontconfigCache_ / "dejavu-le64.cache-8");
    for (const fs::path& f :
         {fonts_ / "truetype" / "dejavu", fonts_ / "truetype", fonts_, fontconfigCache_})
      Settle(f);
    cacheFile_ = (root_ / "cache" / "classicdesk" / "face-matches").string();
    condensed_ = {(fonts_ / "truetype" / "dejavu" / "DejaVuSansCondensed.ttf").string(), 0,
                  "DejaVu Sans Condensed", false};
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<sys::FolderStamp> Stamps() const {
    return sys::StampFolders({fonts_.string(), (root_ / "local-fonts").string()},
                             fontconfigCache_.string());
  }
  // Kept and written, as a program does by its end.
  void Kept(const FaceRequest& request, const FaceChoice& choice) const {
    FaceMatchCache cache(cacheFile_);
    cache.Keep(request, choice, Stamps());
    cache.Save();
  }

  fs::path root_;
  fs::path fonts_;
  fs::path fontconfigCache_;
  std::string cacheFile_;
  const FaceRequest tahoma_{"Tahoma", false, false, "DejaVu Sans Condensed;Carlito"};
  FaceChoice condensed_;  // a face in the stamped folders
};

TEST_F(FaceMatchCacheTest, AChoiceKeptIsFoundByTheNextRunAndOthersStay) {
  const FaceRequest timesBold{"Times New Roman", true, true, "Liberation Serif"};
  const FaceChoice liberation{(fonts_ / "truetype" / "LiberationSerif-Bold.ttf").string(), 0,
                              "Liberation Serif", false};
  {
    FaceMatchCache first(cacheFile_);
    EXPECT_FALSE(first.Find(tahoma_));
    first.Keep(tahoma_, condensed_, Stamps());
    // Written at the end, not before the first frame.
    EXPECT_FALSE(fs::exists(cacheFile_));
    first.Save();
  }
  {
    // Another program keeps its own family beside the first's.
    FaceMatchCache second(cacheFile_);
    EXPECT_EQ(second.Find(tahoma_), condensed_);
    second.Keep(timesBold, liberation, Stamps());
    second.Save();
  }
  FaceMatchCache third(cacheFile_);
  EXPECT_EQ(third.Find(tahoma_), condensed_);
  EXPECT_EQ(third.Find(timesBold), liberation);
  // Another weight, language or substitution table is another request.
  for (const FaceRequest& other : {FaceRequest{"Tahoma", true, false, tahoma_.candidates},
                                   FaceRequest{"Tahoma", false, true, tahoma_.candidates},
                                   FaceRequest{"Tahoma", false, false, "DejaVu Sans Condensed"},
                                   FaceRequest{"Verdana", false, false, tahoma_.candidates}}) {
    SCOPED_TRACE(other.family + " " + other.candidates);
    EXPECT_FALSE(third.Find(other));
  }
}

TEST_F(FaceMatchCacheTest, InstallingOrRemovingAFontMakesEveryChoiceStale) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& fonts, const fs::path& root)> change;
  };
  // fc-cache writes the cache of a changed folder anew beside the old one and renames it over it.
  const auto fcCache = [](const fs::path& root) {
    Touch(root / "fontconfig" / "new.cache-8");
    fs::rename(root / "fontconfig" / "new.cache-8", root / "fontconfig" / "dejavu-le64.cache-8");
  };
  const Case cases[] = {
      {"a font added to a folder, then fc-cache",
       [&](const fs::path& f, const fs::path& r) {
         Touch(f / "truetype" / "dejavu" / "New.ttf");
         fcCache(r);
       }},
      {"the chosen font removed, then fc-cache",
       [&](const fs::path& f, const fs::path& r) {
         fs::remove(f / "truetype" / "dejavu" / "DejaVuSansCondensed.ttf");
         fcCache(r);
       }},
      {"a font folder removed, then fc-cache",
       [&](const fs::path& f, const fs::path& r) {
         fs::remove_all(f / "truetype" / "dejavu");
         fcCache(r);
       }},
      {"a font put straight into a root",
       [](const fs::path& f, const fs::path&) { Touch(f / "New.ttf"); }},
      {"a new font folder in a root",
       [](const fs::path& f, const fs::path&) { fs::create_directory(f / "new"); }},
      {"a missing root made",
       [](const fs::path&, const fs::path& r) { fs::create_directory(r / "local-fonts"); }},
      {"a root removed", [](const fs::path& f, const fs::path&) { fs::remove_all(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Kept(tahoma_, condensed_);
    ASSERT_EQ(FaceMatchCache(cacheFile_).Find(tahoma_), condensed_);
    c.change(fonts_, root_);
    EXPECT_FALSE(FaceMatchCache(cacheFile_).Find(tahoma_));
  }
}

TEST_F(FaceMatchCacheTest, CachesWrittenAgainForUnchangedFoldersKeepTheChoices) {
  Kept(tahoma_, condensed_);
  // fontconfig run as root writes the caches again without a font having changed.
  Touch(fontconfigCache_ / "new.cache-8");
  fs::rename(fontconfigCache_ / "new.cache-8", fontconfigCache_ / "dejavu-le64.cache-8");
  const timespec twoDaysBack[2] = {{std::time(nullptr) - 2 * 86400, 0},
                                   {std::time(nullptr) - 2 * 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, fontconfigCache_.c_str(), twoDaysBack, 0), 0);
  const auto text = [&] {
    std::ifstream in(cacheFile_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = text();
  {
    FaceMatchCache cache(cacheFile_);
    EXPECT_EQ(cache.Find(tahoma_), condensed_);
    cache.Save();
  }
  // Stamped anew: the next start finds the cache folder as stamped.
  const std::string after = text();
  EXPECT_NE(after, before);
  const auto faces = [](const std::string& t) {
    const std::size_t from = t.find("\nface\t");
    return t.substr(from, t.rfind("check\t") - from);
  };
  EXPECT_EQ(faces(after), faces(before)) << "the choices themselves changed";
  EXPECT_EQ(FaceMatchCache(cacheFile_).Find(tahoma_), condensed_);
  // Gone altogether, it is stamped as gone.
  fs::remove_all(fontconfigCache_);
  FaceMatchCache without(cacheFile_);
  EXPECT_EQ(without.Find(tahoma_), condensed_);
}

TEST_F(FaceMatchCacheTest, NothingIsKeptWhileAFolderHasOnlyJustChanged) {
  // A font being installed now: a second change within the file system's clock tick would leave
  // the folder's time as stamped.
  Touch(fonts_ / "Another.ttf");
  Kept(tahoma_, condensed_);
  EXPECT_FALSE(fs::exists(cacheFile_));
  Settle(fonts_);
  Touch(fontconfigCache_ / "another-le64.cache-8");
  Kept(tahoma_, condensed_);
  EXPECT_FALSE(fs::exists(cacheFile_));
  Settle(fontconfigCache_);
  Kept(tahoma_, condensed_);
  EXPECT_EQ(FaceMatchCache(cacheFile_).Find(tahoma_), condensed_);
}

TEST_F(FaceMatchCacheTest, ADamagedFileIsIgnoredAndReplaced) {
  Kept(tahoma_, condensed_);
  std::string good;
  {
    std::ifstream in(cacheFile_);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string::size_type face = good.find("\nface\t");
  ASSERT_NE(face, std::string::npos);
  const std::string damaged[] = {
      "",
      "not ours\n",
      "classicdesk face matches 0\n" + good.substr(good.find('\n') + 1),
      good.substr(0, face + 1) + "face\t1\t0\n",
      good.substr(0, face + 1) + "face\t2\t0\t0\t0\tTahoma\tx\ty\t/f\n",
      good.substr(0, face + 1) + "face\t0\t0\t-1\t0\tTahoma\tx\ty\t/f\n",
      good.substr(0, face + 1) + "folder\t1\tmany\t0\t/usr\n" + good.substr(face + 1),
      good.substr(0, face + 1) + "fccache\t1\t0\t0\trelative\n" + good.substr(face + 1),
      good.substr(face + 1),  // choices without the folders they were made from
      std::string(2 << 20, 'x'),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 80));
    std::ofstream(cacheFile_, std::ios::trunc) << text;
    FaceMatchCache cache(cacheFile_);
    EXPECT_FALSE(cache.Find(tahoma_));
    cache.Keep(tahoma_, condensed_, Stamps());
    cache.Save();
    EXPECT_EQ(FaceMatchCache(cacheFile_).Find(tahoma_), condensed_);
  }
}

TEST_F(FaceMatchCacheTest, AFaceOutsideTheFontRootsIsNeverTaken) {
  Kept(tahoma_, condensed_);
  std::string good;
  {
    std::ifstream in(cacheFile_);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t first = good.find('\n') + 1;
  const std::string lines = good.substr(first, good.rfind("check\t") - first);
  const std::size_t at = lines.find(condensed_.file);
  ASSERT_NE(at, std::string::npos);
  const std::string fonts = fonts_.string();
  for (const std::string& file :
       {std::string("/etc/passwd"), fonts + "/../x.ttf", fonts + "/truetype/./x.ttf",
        fonts + "//x.ttf", fonts + "x.ttf", (fontconfigCache_ / "x.ttf").string()}) {
    SCOPED_TRACE(file);
    std::string crafted = lines;
    crafted.replace(at, condensed_.file.size(), file);
    std::ofstream(cacheFile_, std::ios::trunc) << sys::FaceMatchesText(crafted);
    EXPECT_FALSE(FaceMatchCache(cacheFile_).Find(tahoma_));
  }
  std::ofstream(cacheFile_, std::ios::trunc) << sys::FaceMatchesText(lines);
  EXPECT_EQ(FaceMatchCache(cacheFile_).Find(tahoma_), condensed_);
}

TEST_F(FaceMatchCacheTest, AnUnwritablePlaceOrNoPlaceKeepsNothing) {
  const fs::path blocker = root_ / "blocker";
  Touch(blocker);  // a file where the cache folder would have to be
  const std::string blockedFile = (blocker / "classicdesk" / "face-matches").string();
  FaceMatchCache blocked(blockedFile);
  blocked.Keep(tahoma_, condensed_, Stamps());
  blocked.Save();
  EXPECT_FALSE(FaceMatchCache(blockedFile).Find(tahoma_));
  FaceMatchCache none(std::nullopt);
  none.Keep(tahoma_, condensed_, Stamps());
  none.Save();
  EXPECT_FALSE(none.Find(tahoma_));
  // Text that the file's lines cannot hold is not kept.
  FaceChoice odd = condensed_;
  odd.file = "/fonts/two\nlines.ttf";
  Kept(tahoma_, odd);
  EXPECT_FALSE(FaceMatchCache(cacheFile_).Find(tahoma_));
}

TEST(FaceMatchCachePath, FollowsXdgCacheHomeAndStepsAsideForAUsersConfiguration) {
  struct Variable {
    const char* name;
    std::optional<std::string> saved;
  };
  Variable vars[] = {{"XDG_CACHE_HOME", {}},
                     {"HOME", {}},
                     {"FONTCONFIG_FILE", {}},
                     {"FONTCONFIG_PATH", {}},
                     {"FONTCONFIG_SYSROOT", {}}};
  // The environment belongs to the whole process, so the values are saved first and put back at
  // the end. The optional tells an unset variable from one set to an empty string.
  for (Variable& v : vars) {
    if (const char* value = std::getenv(v.name)) v.saved = value;
    unsetenv(v.name);
  }
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(sys::DefaultFaceMatchCachePath(), "/home/someone/.cache/classicdesk/face-matches");
  // An absolute XDG_CACHE_HOME wins over HOME; with a relative one the path falls back to .cache
  // under HOME.
  setenv("XDG_CACHE_HOME", "/var/tmp/c", 1);
  EXPECT_EQ(sys::DefaultFaceMatchCachePath(), "/var/tmp/c/classicdesk/face-matches");
  setenv("XDG_CACHE_HOME", "relative/c", 1);  // not absolute: to be ignored
  EXPECT_EQ(sys::DefaultFaceMatchCachePath(), "/home/someone/.cache/classicdesk/face-matches");
  // Any one of these being set is enough to turn the cache off, so each is tried alone and unset
  // again before the next.
  for (const char* chosen : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    SCOPED_TRACE(chosen);
    setenv(chosen, "/etc/elsewhere", 1);
    EXPECT_EQ(sys::DefaultFaceMatchCachePath(), std::nullopt);
    unsetenv(chosen);
  }
  // With neither variable there is no place for the file, and the result is nullopt, not a path
  // relative to the current folder.
  unsetenv("HOME");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(sys::DefaultFaceMatchCachePath(), std::nullopt);
  // The checks above are EXPECTs, which do not leave the test when they fail, so this restoring
  // loop is still reached.
  for (Variable& v : vars) {
    if (v.saved) {
      setenv(v.name, v.saved->c_str(), 1);
    } else {
      unsetenv(v.name);
    }
  }
}

// The engine with the installed faces: a second engine takes its choices from the first's file
// without asking fontconfig, and a kept file that is gone or no font is never used.
class KeptFaces : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kept-faces-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    cacheFile_ = (root_ / "face-matches").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  std::string cacheFile_;
};

TEST_F(KeptFaces, TheNextEngineAsksFontconfigNothing) {
  FaceChoice chosen;
  {
    sys::FontEngine first({cacheFile_, std::nullopt});
    chosen = first.Resolve("Tahoma", false, false);
    EXPECT_EQ(first.FontconfigResolves(), 1u);
  }
  // These engines use the machine's real font folders. If one changed just now, nothing is kept
  // and there is no file for the second engine to read.
  if (!fs::exists(cacheFile_)) GTEST_SKIP() << "a font folder changed moments ago";
  sys::FontEngine second({cacheFile_, std::nullopt});
  EXPECT_EQ(second.Resolve("Tahoma", false, false), chosen);
  EXPECT_EQ(second.FontconfigResolves(), 0u);
}

TEST_F(KeptFaces, AKeptFileThatIsGoneOrNoFontIsNeverUsed) {
  FaceChoice real;
  {
    sys::FontEngine engine({});
    real = engine.Resolve("Times New Roman", true, true);
  }
  const FaceRequest request{"Times New Roman", true, true, "Liberation Serif"};
  // Kept faces in a font root of the test's own, so that the file is read and its faces tried.
  const fs::path fonts = root_ / "fonts";
  fs::create_directories(fonts / "gone");
  const fs::path notAFont = fonts / "LiberationSerif-Bold.ttf";
  Touch(notAFont);
  Settle(fonts / "gone");
  Settle(fonts);
  const std::vector<sys::FolderStamp> stamps =
      sys::StampFolders({fonts.string()}, (root_ / "fontconfig").string());
  for (const fs::path& file : {fonts / "gone" / "LiberationSerif-Bold.ttf", notAFont}) {
    SCOPED_TRACE(file);
    fs::remove(cacheFile_);
    FaceMatchCache kept(cacheFile_);
    kept.Keep(request, {file.string(), 0, "Liberation Serif", false}, stamps);
    kept.Save();
    ASSERT_TRUE(fs::exists(cacheFile_));
    ASSERT_TRUE(FaceMatchCache(cacheFile_).Find(request));
    sys::FontEngine engine({cacheFile_, std::nullopt});
    EXPECT_EQ(engine.Resolve("Times New Roman", true, true), real);
    EXPECT_EQ(engine.FontconfigResolves(), 1u);
  }
}

}  // namespace
