// The font cache is input, read at every start: a file that is damaged, crafted, that would block
// or that is not the user's own costs that start its speed and one warning line, never a crash, a
// hang or a picture other than a start without the cache draws, and is rebuilt whole. Each start
// runs in a child process with a deadline, so that a crash or a hang fails its case at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "CacheFiles.h"
#include "ChildRun.h"
#include "FaceMatchCache.h"
#include "FontEngine.h"
#include "FontMatch.h"
#include "TextStart.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildResult;
using testing_support::FileBytes;
using testing_support::GlyphFileParts;
using testing_support::RunInChild;
using testing_support::StartText;
using testing_support::WriteFileBytes;

constexpr int kDeadlineSeconds = 20;
constexpr std::size_t kCap = std::size_t{4} << 20;

// Sets a folder's time a day back, as an installed folder that settled long ago.
void Settle(const fs::path& folder) {
  const timespec times[2] = {{std::time(nullptr) - 86400, 0}, {std::time(nullptr) - 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0) << folder;
}

// The face matches' folder and face lines, without the first line and the check.
std::string MatchLines(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::string lines;
  std::getline(in, line);
  while (std::getline(in, line))
    if (line.rfind("check\t", 0) != 0) lines += line + '\n';
  return lines;
}

// `lines` with the choice for Tahoma (regular, not Russian) changed to `family` in `file`.
std::string WithTahomaFace(const std::string& lines, const std::string& family,
                           const std::string& file) {
  std::istringstream in(lines);
  std::string line;
  std::string out;
  while (std::getline(in, line)) {
    if (line.rfind("face\t0\t0\t", 0) == 0) {
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
      if (f.size() == 9 && f[5] == "Tahoma") {
        f[7] = family;
        f[8] = file;
        line = f[0];
        for (std::size_t i = 1; i < f.size(); ++i) line += '\t' + f[i];
      }
    }
    out += line + '\n';
  }
  return out;
}

// `text` with its last line (the check) taken from `honest`: the bytes changed, as a disk or a
// careless edit changes them, and the check left as it was.
std::string WithCheckOf(std::string text, const std::string& honest) {
  const auto lastLine = [](const std::string& s) { return s.rfind('\n', s.size() - 2) + 1; };
  const std::string check = honest.substr(lastLine(honest));
  if (check.rfind("check\t", 0) != 0) return text;
  return text.substr(0, lastLine(text)) + check;
}

// The same for a glyph file, whose check is its last eight bytes.
std::string WithChecksumOf(std::string bytes, const std::string& honest) {
  return bytes.replace(bytes.size() - 8, 8, honest.substr(honest.size() - 8));
}

class FontCacheInput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "font-cache-input-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "classicdesk";
    ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
    matches_ = folder_ / "face-matches";
    glyphs_ = folder_ / "glyphs-text_tests";
    kept_ = {matches_.string(), glyphs_.string()};
    reference_ = StartText({});
    StartText(kept_);
    if (!fs::exists(matches_)) GTEST_SKIP() << "a font folder changed moments ago";
    ASSERT_TRUE(testing_support::WholeGlyphFile(glyphs_));
    honestGlyphs_ = FileBytes(glyphs_);
    honestMatches_ = FileBytes(matches_);
  }
  void TearDown() override {
    chmod(folder_.c_str(), 0700);
    fs::remove_all(root_);
  }

  void Honest() {
    WriteFileBytes(glyphs_, honestGlyphs_);
    WriteFileBytes(matches_, honestMatches_);
    chmod(glyphs_.c_str(), 0600);
    chmod(matches_.c_str(), 0600);
  }

  // A start on the cache as it is now: 0 when it drew what a start without a cache draws.
  ChildResult Start() const {
    return RunInChild([this] { return StartText(kept_).SameAs(reference_) ? 0 : 3; },
                      kDeadlineSeconds);
  }

  // What a start on a bad `file` does: it ends cleanly with the right picture, says in one line
  // what was wrong with which file, and leaves both files whole.
  void ExpectRebuilt(const ChildResult& r, const fs::path& file) const {
    EXPECT_TRUE(r.Clean()) << r.Describe() << " (3: it drew something else)";
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("it is rebuilt"), std::string::npos) << r.err;
    ExpectWhole();
  }

  // Both files are whole: a next start warns of nothing, takes its faces and glyphs from them
  // and draws the same.
  void ExpectWhole() const {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(glyphs_)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(matches_)));
    EXPECT_TRUE(testing_support::WholeGlyphFile(glyphs_));
    const ChildResult next = RunInChild(
        [this] {
          sys::FontEngine engine(kept_);
          const sys::FaceChoice& tahoma = engine.Resolve("Tahoma", false, false);
          if (engine.FontconfigResolves() != 0) return 4;
          if (!engine.KeptGlyphs(tahoma, 11, sys::TextRendering{})) return 5;
          return StartText(kept_).SameAs(reference_) ? 0 : 3;
        },
        kDeadlineSeconds);
    EXPECT_TRUE(next.Clean()) << "the next start: " << next.Describe()
                              << " (4: faces not kept, 5: glyphs not kept)";
    EXPECT_EQ(next.err, "");
  }

  fs::path root_;
  fs::path folder_;
  fs::path matches_;
  fs::path glyphs_;
  sys::FontEngine::KeptFiles kept_;
  testing_support::TextStart reference_;
  std::string honestGlyphs_;
  std::string honestMatches_;
};

// Values no face gives, each in a file that is otherwise whole and sealed as the cache seals it.
TEST_F(FontCacheInput, AValueOutOfRangeRejectsTheWholeFile) {
  struct Crafted {
    const char* what;
    std::function<void(GlyphFileParts&)> change;
  };
  const auto designs = [](std::function<void(sys::FontDesign&)> change) {
    return [change](GlyphFileParts& p) {
      for (auto& [face, design] : p.faces) change(design);
    };
  };
  const auto glyphs = [](std::function<void(sys::FontGlyph&)> change) {
    return [change](GlyphFileParts& p) {
      p.ForEachGlyph([&](const sys::GlyphSetKey&, char32_t, sys::FontGlyph& g) { change(g); });
    };
  };
  const Crafted cases[] = {
      {"a design size of 2^32", designs([](auto& d) { d.unitsPerEm = 1L << 32; })},
      {"a design size of 0", designs([](auto& d) { d.unitsPerEm = 0; })},
      {"a negative design size", designs([](auto& d) { d.unitsPerEm = -2048; })},
      {"an ascent of 2,000,000,000", designs([](auto& d) { d.cellAscent = 2000000000; })},
      {"a descent of -2^40", designs([](auto& d) { d.cellDescent = -(1L << 40); })},
      {"an average width of 2^40", designs([](auto& d) { d.averageWidth = 1L << 40; })},
      {"an underline 2^62 below the baseline",
       designs([](auto& d) { d.underlineTop = -(1L << 62); })},
      {"an underline 2^31 thick", designs([](auto& d) { d.underlineHeight = 1L << 31; })},
      {"an advance of INT_MAX", glyphs([](auto& g) { g.advance = INT_MAX; })},
      {"an advance of INT_MIN", glyphs([](auto& g) { g.advance = INT_MIN; })},
      {"a glyph's top at INT_MIN", glyphs([](auto& g) { g.top = INT_MIN; })},
      {"a glyph's left at INT_MAX", glyphs([](auto& g) { g.left = INT_MAX; })},
      {"a glyph image far larger than its size",
       [](GlyphFileParts& p) {
         auto& [key, set] = p.sets.front();
         sys::FontGlyph& g = set.begin()->second;
         g.subpixel = false;
         g.width = g.height = 8 * key.emPixels + 65;
         g.mask.assign(static_cast<std::size_t>(g.width) * g.height, 255);
       }},
      {"a code point past Unicode",
       [](GlyphFileParts& p) {
         for (auto& [key, set] : p.sets) set[0x110000] = set.begin()->second;
       }},
      {"a set of no size", [](GlyphFileParts& p) { p.sets.front().first.emPixels = 0; }},
      {"a set past the largest font",
       [](GlyphFileParts& p) { p.sets.back().first.emPixels = 1 << 20; }},
      {"text settings no desktop has",
       [](GlyphFileParts& p) {
         p.sets.front().first.rendering.rgba = static_cast<sys::TextRendering::Subpixel>(77);
       }},
  };
  for (const Crafted& c : cases) {
    SCOPED_TRACE(c.what);
    Honest();
    std::optional<GlyphFileParts> parts = testing_support::PartsOf(honestGlyphs_);
    ASSERT_TRUE(parts);
    c.change(*parts);
    WriteFileBytes(glyphs_, testing_support::BytesOf(*parts));
    ExpectRebuilt(Start(), glyphs_);
  }
}

TEST_F(FontCacheInput, ADamagedByteIsNeverDrawn) {
  // Bits flipped anywhere in the file, the check included.
  std::mt19937 random(19);
  for (int i = 0; i < 16; ++i) {
    std::string bytes = honestGlyphs_;
    const std::size_t at = random() % bytes.size();
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
    SCOPED_TRACE("a bit flipped at " + std::to_string(at) + " of " + std::to_string(bytes.size()));
    Honest();
    WriteFileBytes(glyphs_, bytes);
    ExpectRebuilt(Start(), glyphs_);
  }
  // Two letters' images exchanged: every value in range, the text garbled.
  std::optional<GlyphFileParts> parts = testing_support::PartsOf(honestGlyphs_);
  ASSERT_TRUE(parts);
  int swapped = 0;
  for (auto& [key, set] : parts->sets) {
    if (set.count(U'A') && set.count(U'g')) {
      std::swap(set[U'A'], set[U'g']);
      ++swapped;
    }
  }
  ASSERT_GT(swapped, 0);
  SCOPED_TRACE("two letters' images exchanged");
  Honest();
  WriteFileBytes(glyphs_, WithChecksumOf(testing_support::BytesOf(*parts), honestGlyphs_));
  ExpectRebuilt(Start(), glyphs_);
}

TEST_F(FontCacheInput, AFaceMatchIsTakenOnlyAsTheCacheWroteIt) {
  const std::optional<sys::FaceMatch> dingbats = sys::MatchFace("D050000L", false, false);
  if (!dingbats || !dingbats->HasFamily("D050000L")) GTEST_SKIP() << "no dingbat face installed";
  const std::string dingbat = dingbats->choice.file;
  fs::create_directories(root_ / "elsewhere");
  const fs::path copy = root_ / "elsewhere" / "DejaVuSansCondensed.ttf";
  fs::copy_file(dingbat, copy);
  const std::string lines = MatchLines(honestMatches_);
  ASSERT_NE(WithTahomaFace(lines, "x", "y"), lines) << honestMatches_;
  struct Crafted {
    const char* what;
    std::string text;
  };
  const Crafted cases[] = {
      {"Tahoma sent to a dingbat face, the check left as it was",
       WithCheckOf(sys::FaceMatchesText(WithTahomaFace(lines, "DejaVu Sans Condensed", dingbat)),
                   honestMatches_)},
      {"a face of a family the substitution table does not name",
       sys::FaceMatchesText(WithTahomaFace(lines, "D050000L", dingbat))},
      {"a face outside the font folders",
       sys::FaceMatchesText(WithTahomaFace(lines, "DejaVu Sans Condensed", copy.string()))},
      {"a line cut short, the check left as it was",
       WithCheckOf(sys::FaceMatchesText(lines.substr(0, lines.size() - 9) + "\n"), honestMatches_)},
  };
  for (const Crafted& c : cases) {
    SCOPED_TRACE(c.what);
    Honest();
    WriteFileBytes(matches_, c.text);
    ExpectRebuilt(Start(), matches_);
  }
}

TEST_F(FontCacheInput, AFileThatWouldBlockIsNeverWaitedFor) {
  const fs::path fonts = root_ / "fonts";
  const fs::path fifoFace = fonts / "DejaVuSansCondensed.ttf";
  struct Crafted {
    const char* what;
    fs::path file;  // the cache file that is rebuilt
    std::function<void()> make;
  };
  const Crafted cases[] = {
      {"a FIFO as the glyph file", glyphs_,
       [&] { ASSERT_EQ(fs::remove(glyphs_) && mkfifo(glyphs_.c_str(), 0600) == 0, true); }},
      {"a FIFO as the face matches", matches_,
       [&] { ASSERT_EQ(fs::remove(matches_) && mkfifo(matches_.c_str(), 0600) == 0, true); }},
      {"a kept face that is a FIFO in a font folder", matches_,
       [&] {
         fs::create_directories(fonts);
         ASSERT_EQ(mkfifo(fifoFace.c_str(), 0644), 0);
         Settle(fonts);
         struct stat st {};
         ASSERT_EQ(stat(fonts.c_str(), &st), 0);
         const std::string folder = "folder\t1\t" + std::to_string(st.st_mtim.tv_sec) + "\t" +
                                    std::to_string(st.st_mtim.tv_nsec) + "\t" + fonts.string() +
                                    "\n";
         const std::string lines = MatchLines(honestMatches_);
         WriteFileBytes(matches_,
                        sys::FaceMatchesText(folder + WithTahomaFace(lines, "DejaVu Sans Condensed",
                                                                     fifoFace.string())));
       }},
  };
  for (const Crafted& c : cases) {
    SCOPED_TRACE(c.what);
    Honest();
    c.make();
    ExpectRebuilt(Start(), c.file);
  }
}

TEST_F(FontCacheInput, AFileNotTheUsersOwnAloneIsRebuilt) {
  const fs::path elsewhere = root_ / "glyphs-elsewhere";
  struct Crafted {
    const char* what;
    fs::path file;
    std::function<void()> make;
    bool needsRoot = false;
  };
  const Crafted cases[] = {
      {"a glyph file others can write to", glyphs_, [&] { chmod(glyphs_.c_str(), 0606); }},
      {"face matches the group can write to", matches_, [&] { chmod(matches_.c_str(), 0620); }},
      {"a link as the glyph file", glyphs_,
       [&] {
         fs::rename(glyphs_, elsewhere);
         fs::create_symlink(elsewhere, glyphs_);
       }},
      {"a glyph file of another user's", glyphs_,
       [&] { ASSERT_EQ(chown(glyphs_.c_str(), 65534, 65534), 0); }, true},
  };
  for (const Crafted& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && geteuid() != 0) continue;
    Honest();
    c.make();
    ExpectRebuilt(Start(), c.file);
    struct stat st {};
    ASSERT_EQ(lstat(c.file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
  }
  // What the link pointed at is left alone.
  EXPECT_EQ(FileBytes(elsewhere), honestGlyphs_);
}

TEST_F(FontCacheInput, AFolderNotTheUsersOwnIsNotUsed) {
  struct Crafted {
    const char* what;
    std::function<void()> make;
    bool needsRoot = false;
  };
  const Crafted cases[] = {
      {"others can write to it", [&] { chmod(folder_.c_str(), 0703); }},
      {"its group can write to it", [&] { chmod(folder_.c_str(), 0770); }},
      {"it is another user's", [&] { ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0); }, true},
  };
  for (const Crafted& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && geteuid() != 0) continue;
    ASSERT_EQ(chown(folder_.c_str(), geteuid(), getegid()), 0);
    chmod(folder_.c_str(), 0700);
    Honest();
    c.make();
    // Neither read nor written: the start asks fontconfig and draws the same.
    const ChildResult r = RunInChild(
        [this] {
          sys::FontEngine engine(kept_);
          engine.Resolve("Tahoma", false, false);
          if (engine.FontconfigResolves() != 1) return 4;
          return StartText(kept_).SameAs(reference_) ? 0 : 3;
        },
        kDeadlineSeconds);
    EXPECT_TRUE(r.Clean()) << r.Describe() << " (4: the file was read)";
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(folder_.string() + " is not used"), std::string::npos) << r.err;
    EXPECT_EQ(FileBytes(glyphs_), honestGlyphs_);
    EXPECT_EQ(FileBytes(matches_), honestMatches_);
  }
}

TEST_F(FontCacheInput, AFileOverTheCapIsRebuiltSmaller) {
  std::optional<GlyphFileParts> parts = testing_support::PartsOf(honestGlyphs_);
  ASSERT_TRUE(parts);
  // Other sizes of the same glyphs, as years of other settings would leave.
  GlyphFileParts filler = *parts;
  filler.sets.clear();
  const std::size_t empty = testing_support::BytesOf(filler).size();
  const std::size_t group = honestGlyphs_.size() - empty;  // every set at one more size
  const auto withFiller = [&](std::size_t groups) {
    GlyphFileParts p = filler;
    for (std::size_t i = 0; i < groups; ++i) {
      for (const auto& [key, set] : parts->sets) {
        sys::GlyphSetKey other = key;
        other.emPixels = static_cast<int>(100 + i);
        p.sets.emplace_back(other, set);
      }
    }
    return p;
  };
  {
    SCOPED_TRACE("a file over the cap");
    std::size_t groups = (kCap - empty) / group / 2;
    while (testing_support::BytesOf(withFiller(groups)).size() <= kCap) ++groups;
    GlyphFileParts big = withFiller(groups);
    for (auto& set : parts->sets) big.sets.push_back(set);
    const std::string bytes = testing_support::BytesOf(big);
    ASSERT_GT(bytes.size(), kCap);
    WriteFileBytes(glyphs_, bytes);
    ExpectRebuilt(Start(), glyphs_);
    EXPECT_LE(fs::file_size(glyphs_), kCap);
  }
  {
    // A file just under the cap, to which this start adds its own glyphs: they stay, others go.
    SCOPED_TRACE("a file that would grow past the cap");
    std::size_t groups = (kCap - empty) / group / 2;
    while (testing_support::BytesOf(withFiller(groups + 1)).size() <= kCap) ++groups;
    const std::string full = testing_support::BytesOf(withFiller(groups));
    ASSERT_GT(full.size() + group, kCap);
    WriteFileBytes(glyphs_, full);
    const ChildResult r = Start();
    EXPECT_TRUE(r.Clean()) << r.Describe();
    EXPECT_EQ(r.err, "");
    EXPECT_LE(fs::file_size(glyphs_), kCap);
    ExpectWhole();
  }
}

}  // namespace
