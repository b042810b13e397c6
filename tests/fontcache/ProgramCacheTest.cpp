// The five programs on their font cache, started as a user starts them (headless, writing the
// window's picture): a bad cache costs one start its speed and one warning line, never a crash, a
// hang, a huge allocation or another picture, and the next start reads the cache again; twenty
// programs started at once on an empty cache folder leave every file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CacheFiles.h"
#include "ChildRun.h"
#include "FontEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildResult;
using testing_support::FileBytes;
using testing_support::GlyphFileParts;
using testing_support::WriteFileBytes;

constexpr int kDeadlineSeconds = 20;
// Far above any program's start here (5 MB), far below what trusting a crafted cache took.
constexpr long kMaxRssKiB = 64 * 1024;

struct ProgramFile {
  const char* name;
  const char* exe;
};
const ProgramFile kPrograms[] = {{"ArrowPair", ARROWPAIR_EXE},
                                 {"DeskClock", DESKCLOCK_EXE},
                                 {"FaceToggles", FACETOGGLES_EXE},
                                 {"GroupSheets", GROUPSHEETS_EXE},
                                 {"KindGallery", KINDGALLERY_EXE}};

// Where a file is, and which one it is: a rewritten file is a new one.
struct FileStamp {
  ino_t inode = 0;
  timespec time{};
  bool operator==(const FileStamp& o) const {
    return inode == o.inode && time.tv_sec == o.time.tv_sec && time.tv_nsec == o.time.tv_nsec;
  }
};
FileStamp StampOf(const fs::path& file) {
  struct stat st {};
  if (lstat(file.c_str(), &st) != 0) return {};
  return {st.st_ino, st.st_mtim};
}

class ProgramCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "program-cache-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    home_ = root_ / "cache";
    folder_ = home_ / "classicdesk";
    matches_ = folder_ / "face-matches";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Glyphs(const ProgramFile& p) const {
    return folder_ / ("glyphs-" + std::string(p.name));
  }
  fs::path Picture(const std::string& name) const { return root_ / (name + ".png"); }

  std::unique_ptr<testing_support::Program> Launch(const ProgramFile& p,
                                                   const fs::path& picture) const {
    return std::make_unique<testing_support::Program>(
        p.exe, std::vector<std::string>{"CLASSIC_HOST=headless", "CLASSIC_PNG=" + picture.string(),
                                        "XDG_CACHE_HOME=" + home_.string()});
  }
  ChildResult Run(const ProgramFile& p, const fs::path& picture) const {
    return Launch(p, picture)->Wait(kDeadlineSeconds);
  }

  // The program started on the cache as it is, then again: the second start warns of nothing,
  // draws the same and leaves the glyph file as the first left it.
  void ExpectNextStartReadsIt(const ProgramFile& p, const std::string& picture) const {
    ASSERT_TRUE(testing_support::WholeGlyphFile(Glyphs(p)));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(matches_)));
    const FileStamp before = StampOf(Glyphs(p));
    const ChildResult next = Run(p, Picture("next"));
    EXPECT_TRUE(next.Clean()) << "the next start: " << next.Describe();
    EXPECT_EQ(next.err, "");
    EXPECT_EQ(FileBytes(Picture("next")), picture);
    EXPECT_TRUE(StampOf(Glyphs(p)) == before) << "the next start rewrote its glyphs";
  }

  fs::path root_;
  fs::path home_;
  fs::path folder_;
  fs::path matches_;
};

// The glyphs of a program's file with `change` made to the parts: false when it has none to
// change.
using Craft = std::function<bool(GlyphFileParts&)>;

// 560,000 small glyphs (16 MB), sets of other sizes of the program's first face.
bool ManyGlyphs(GlyphFileParts& p) {
  if (p.faces.empty()) return false;
  sys::GlyphSetKey key;
  key.face = p.faces.front().first;
  for (int set = 0; set < 112; ++set) {
    key.emPixels = 200 + set;
    sys::GlyphSet glyphs;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 5000; ++cp)
      glyphs[cp] = sys::FontGlyph{{128}, false, 1, 1, 0, 1, 2};
    p.sets.emplace_back(key, std::move(glyphs));
  }
  return true;
}

TEST_F(ProgramCache, EveryProgramStartsOnABadCacheOnceAndMendsIt) {
  const auto designs = [](std::function<void(sys::FontDesign&)> change) -> Craft {
    return [change](GlyphFileParts& p) {
      for (auto& [face, design] : p.faces) change(design);
      return !p.faces.empty();
    };
  };
  const Craft advances = [](GlyphFileParts& p) {
    bool any = false;
    p.ForEachGlyph([&](const sys::GlyphSetKey&, char32_t, sys::FontGlyph& g) {
      g.advance = INT_MAX;
      any = true;
    });
    return any;
  };
  struct Case {
    const char* what;
    bool faceMatches;  // the file damaged is the face matches, else the glyphs
    Craft craft;       // the glyphs' values changed, written as the cache writes them
    std::function<void(const fs::path&)> damage;  // or the file damaged on disk
  };
  const Case cases[] = {
      {"a design size of 2^32", false, designs([](auto& d) { d.unitsPerEm = 1L << 32; }), {}},
      {"an ascent of 2,000,000,000",
       false,
       designs([](auto& d) { d.cellAscent = 2000000000; }),
       {}},
      {"an advance of INT_MAX", false, advances, {}},
      {"560,000 glyphs in 16 MB", false, ManyGlyphs, {}},
      {"a bit flipped",
       false,
       {},
       [](const fs::path& f) {
         std::string bytes = FileBytes(f);
         bytes[bytes.size() / 2] ^= 0x10;
         WriteFileBytes(f, bytes);
       }},
      {"a FIFO as the glyph file",
       false,
       {},
       [](const fs::path& f) {
         fs::remove(f);
         ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
       }},
      {"a FIFO as the face matches",
       true,
       {},
       [](const fs::path& f) {
         fs::remove(f);
         ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
       }},
  };
  for (const ProgramFile& program : kPrograms) {
    SCOPED_TRACE(program.name);
    fs::remove_all(home_);
    const ChildResult first = Run(program, Picture("first"));
    ASSERT_TRUE(first.Clean()) << first.Describe();
    const std::string picture = FileBytes(Picture("first"));
    ASSERT_FALSE(picture.empty());
    if (!fs::exists(matches_)) GTEST_SKIP() << "a font folder changed moments ago";
    const std::string honestGlyphs = FileBytes(Glyphs(program));
    const std::string honestMatches = FileBytes(matches_);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      WriteFileBytes(Glyphs(program), honestGlyphs);
      WriteFileBytes(matches_, honestMatches);
      const fs::path file = c.faceMatches ? matches_ : Glyphs(program);
      if (c.craft) {
        std::optional<GlyphFileParts> parts = testing_support::PartsOf(honestGlyphs);
        ASSERT_TRUE(parts);
        if (!c.craft(*parts)) continue;  // no glyphs in this program's file
        WriteFileBytes(file, testing_support::BytesOf(*parts));
      } else {
        c.damage(file);
      }
      const ChildResult r = Run(program, Picture("crafted"));
      EXPECT_TRUE(r.Clean()) << r.Describe();
      EXPECT_EQ(FileBytes(Picture("crafted")), picture) << "it drew another picture";
#if !defined(__SANITIZE_ADDRESS__)
      EXPECT_LT(r.maxRssKiB, kMaxRssKiB);
#endif
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("it is rebuilt"), std::string::npos) << r.err;
      ExpectNextStartReadsIt(program, picture);
    }
  }
}

TEST_F(ProgramCache, TwentyStartedAtOnceOnAnEmptyFolderLeaveItWhole) {
  std::vector<std::unique_ptr<testing_support::Program>> started;
  for (int round = 0; round < 4; ++round)
    for (const ProgramFile& p : kPrograms)
      started.push_back(Launch(p, Picture(p.name + std::to_string(round))));
  for (const auto& p : started) ASSERT_TRUE(p->Started());
  for (std::size_t i = 0; i < started.size(); ++i) {
    const ChildResult r = started[i]->Wait(60);
    EXPECT_TRUE(r.Clean()) << i << ": " << r.Describe();
    EXPECT_EQ(r.err, "") << i;
  }
  if (!fs::exists(matches_)) GTEST_SKIP() << "a font folder changed moments ago";
  // No temporary file left behind: the folder holds the cache's files alone.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"face-matches", "glyphs-ArrowPair", "glyphs-DeskClock",
                                             "glyphs-FaceToggles", "glyphs-GroupSheets",
                                             "glyphs-KindGallery"}));
  {
    // The face matches are whole: an engine takes Tahoma from them without asking fontconfig.
    sys::FontEngine engine({matches_.string(), std::nullopt});
    engine.Resolve("Tahoma", false, false);
    EXPECT_EQ(engine.FontconfigResolves(), 0u);
  }
  for (const ProgramFile& p : kPrograms) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(testing_support::WholeGlyphFile(Glyphs(p)));
    ExpectNextStartReadsIt(p, FileBytes(Picture(p.name + std::string("0"))));
  }
}

}  // namespace
