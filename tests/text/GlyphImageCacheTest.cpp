// The glyphs kept between runs: the next engine gets exactly the glyphs and design values the
// first rendered, in every rendering mode, without opening a face; another size, weight, setting
// or a changed file is another entry; a damaged file or another renderer's is ignored.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FontEngine.h"
#include "FontGlyph.h"
#include "FreeTypeLibrary.h"
#include "GlyphImageCache.h"

namespace {

namespace fs = std::filesystem;
using sys::FontGlyph;
using sys::GlyphImageCache;
using sys::TextRendering;

bool SameGlyph(const FontGlyph& a, const FontGlyph& b) {
  return a.mask == b.mask && a.subpixel == b.subpixel && a.width == b.width &&
         a.height == b.height && a.left == b.left && a.top == b.top && a.advance == b.advance;
}

class GlyphImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "glyph-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    kept_ = {(root_ / "face-matches").string(), (root_ / "glyphs").string()};
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  sys::FontEngine::KeptFiles kept_;
};

TEST_F(GlyphImageCacheTest, TheNextEngineGetsTheSameGlyphsWithoutOpeningAFace) {
  TextRendering lcd;
  lcd.rgba = TextRendering::Subpixel::Rgb;
  TextRendering mono;
  mono.antialias = TextRendering::Switch::Off;
  TextRendering slight;
  slight.hintStyle = TextRendering::HintStyle::Slight;
  const TextRendering modes[] = {TextRendering{}, lcd, mono, slight};
  const std::u32string text = U"Жщ Ag:1";
  struct Rendered {
    bool bold;
    sys::FaceChoice choice;
    sys::FontDesign design;
    std::vector<FontGlyph> glyphs;  // per mode, per character
  };
  std::vector<Rendered> rendered;
  {
    sys::FontEngine first(kept_);
    for (bool bold : {false, true}) {
      Rendered r;
      r.bold = bold;
      r.choice = first.Resolve("Times New Roman", bold, true);
      r.design = first.Design(r.choice);
      for (const TextRendering& mode : modes) {
        for (char32_t cp : text) {
          FT_Face face = first.Face(r.choice, 13);
          const FontGlyph g =
              sys::RenderGlyph(face, FT_Get_Char_Index(face, cp), r.choice.embolden, mode);
          first.KeepGlyph(r.choice, 13, mode, cp, g);
          r.glyphs.push_back(g);
        }
      }
      rendered.push_back(std::move(r));
    }
  }
  if (!fs::exists(kept_.faceMatches.value_or(""))) GTEST_SKIP() << "a font folder just changed";
  sys::FontEngine second(kept_);
  for (const Rendered& r : rendered) {
    SCOPED_TRACE(r.choice.file);
    EXPECT_EQ(second.Resolve("Times New Roman", r.bold, true), r.choice);
    EXPECT_EQ(second.Design(r.choice), r.design);
    std::size_t i = 0;
    for (const TextRendering& mode : modes) {
      const auto* kept = second.KeptGlyphs(r.choice, 13, mode);
      ASSERT_NE(kept, nullptr);
      for (char32_t cp : text) {
        const auto glyph = kept->find(cp);
        ASSERT_NE(glyph, kept->end()) << static_cast<unsigned>(cp);
        EXPECT_TRUE(SameGlyph(glyph->second, r.glyphs[i++])) << static_cast<unsigned>(cp);
      }
    }
    // Another size or another weight's rendering was never kept.
    EXPECT_EQ(second.KeptGlyphs(r.choice, 14, modes[0]), nullptr);
  }
  EXPECT_EQ(second.FacesOpened(), 0u);
  EXPECT_EQ(second.FontconfigResolves(), 0u);
}

// A copy of an installed face in a folder of the test's own, so that its file can change.
class KeptGlyphKeys : public GlyphImageCacheTest {
 protected:
  void SetUp() override {
    GlyphImageCacheTest::SetUp();
    sys::FontEngine engine({});
    const sys::FaceChoice installed = engine.Resolve("Tahoma", false, false);
    face_ = root_ / "face.ttf";
    fs::copy_file(installed.file, face_);
  }
  sys::GlyphSetKey Key() const {
    return {*sys::IdentifyFace(face_.string(), 0), 11, false, TextRendering{}};
  }
  std::string File() const { return (root_ / "glyphs").string(); }
  // A cache that reads what renderer 1 kept and keeps its own glyphs as renderer 1.
  GlyphImageCache Cache(const std::string& renderer = "renderer 1") const {
    GlyphImageCache cache(File(), [renderer](const std::string& r) { return r == renderer; });
    return cache;
  }

  fs::path face_;
  const FontGlyph glyph_{{1, 2, 3, 4, 5, 6}, false, 2, 3, -1, 9, 7};
  const sys::FontDesign design_{2048, 1901, 483, 1038, -130, 90};
};

TEST_F(KeptGlyphKeys, AnotherSizeWeightSettingOrFileIsAnotherEntry) {
  {
    GlyphImageCache cache = Cache();
    cache.UseRenderer("renderer 1");
    cache.KeepGlyph(Key(), U'Ж', glyph_);
    cache.KeepDesign(Key().face, design_);
    cache.Save();
  }
  GlyphImageCache again = Cache();
  ASSERT_NE(again.FindGlyph(Key(), U'Ж'), nullptr);
  EXPECT_TRUE(SameGlyph(*again.FindGlyph(Key(), U'Ж'), glyph_));
  EXPECT_EQ(again.FindDesign(Key().face), design_);
  EXPECT_EQ(again.FindGlyph(Key(), U'Щ'), nullptr);
  sys::GlyphSetKey key = Key();
  key.emPixels = 12;
  EXPECT_EQ(again.FindGlyph(key, U'Ж'), nullptr) << "another size";
  key = Key();
  key.embolden = true;
  EXPECT_EQ(again.FindGlyph(key, U'Ж'), nullptr) << "emboldened";
  key = Key();
  key.rendering.rgba = TextRendering::Subpixel::Bgr;
  EXPECT_EQ(again.FindGlyph(key, U'Ж'), nullptr) << "other text settings";
  EXPECT_EQ(Cache("renderer 2").FindGlyph(Key(), U'Ж'), nullptr) << "another renderer";
  {
    // A renderer that turns out to be another forgets what it read, and keeps nothing unnamed.
    GlyphImageCache other = Cache();
    ASSERT_NE(other.FindGlyph(Key(), U'Ж'), nullptr);
    other.UseRenderer("renderer 2");
    EXPECT_EQ(other.FindGlyph(Key(), U'Ж'), nullptr);
    GlyphImageCache unnamed = Cache();
    unnamed.KeepGlyph(Key(), U'Ы', glyph_);
    unnamed.Save();
    EXPECT_EQ(Cache().FindGlyph(Key(), U'Ы'), nullptr);
  }
  again.UseRenderer("renderer 1");

  // The file rewritten in place, as an upgrade of the font does: it is another face now, and
  // the old face's entries are dropped when the file is next written.
  std::ofstream(face_, std::ios::app) << "more";
  const sys::GlyphSetKey changed = Key();
  EXPECT_EQ(again.FindGlyph(changed, U'Ж'), nullptr);
  EXPECT_EQ(again.FindDesign(changed.face), std::nullopt);
  again.KeepGlyph(changed, U'Щ', glyph_);
  again.Save();
  const auto size = fs::file_size(File());
  GlyphImageCache after = Cache();
  EXPECT_NE(after.FindGlyph(changed, U'Щ'), nullptr);
  EXPECT_LT(size, 400u) << "the old face's glyph and design are left out";
}

TEST_F(KeptGlyphKeys, ADamagedFileIsIgnoredAndReplaced) {
  {
    GlyphImageCache cache = Cache();
    cache.UseRenderer("renderer 1");
    cache.KeepGlyph(Key(), U'Ж', glyph_);
    cache.Save();
  }
  std::string good;
  {
    std::ifstream in(File(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 40u);
  std::string flipped = good;
  flipped[flipped.size() - 20] ^= 0x7F;  // inside the glyph's numbers or mask length
  const std::string damaged[] = {
      "",
      "not ours",
      good.substr(0, good.size() - 1),  // cut short
      good + "x",                       // something after the end
      good.substr(0, 21) + std::string(good.size() - 21, '\xFF'),
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
    GlyphImageCache cache = Cache();
    EXPECT_EQ(cache.FindGlyph(Key(), U'Ж'), nullptr);
    cache.UseRenderer("renderer 1");
    cache.KeepGlyph(Key(), U'Ж', glyph_);
    cache.Save();
    EXPECT_NE(Cache().FindGlyph(Key(), U'Ж'), nullptr);
  }
  // A flipped byte either makes the file unreadable or changes a value; it never crashes.
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << flipped;
  Cache().FindGlyph(Key(), U'Ж');
}

// The renderer a file names holds while the loader would take the same FreeType file.
TEST_F(GlyphImageCacheTest, TheRecordedFreeTypeHoldsUntilTheLoaderCouldTakeAnother) {
  const std::string identity = sys::FreeTypeIdentity();
  ASSERT_FALSE(identity.empty());
  EXPECT_TRUE(sys::FreeTypeIdentityHolds(identity));
  // Another file, or the same file changed since.
  std::string other = identity;
  other.replace(0, other.find(' '), (root_ / "libfreetype.so.6").string());
  EXPECT_FALSE(sys::FreeTypeIdentityHolds(other));
  EXPECT_FALSE(sys::FreeTypeIdentityHolds(identity.substr(0, identity.find('\n'))));
  EXPECT_FALSE(sys::FreeTypeIdentityHolds(""));
  // A folder of LD_LIBRARY_PATH with a FreeType of its own; a folder without one changes nothing.
  const char* saved = std::getenv("LD_LIBRARY_PATH");
  const std::string savedValue = saved ? saved : "";
  fs::create_directory(root_ / "empty");
  setenv("LD_LIBRARY_PATH", (root_ / "empty").c_str(), 1);
  EXPECT_TRUE(sys::FreeTypeIdentityHolds(identity));
  std::ofstream(root_ / "libfreetype.so.6") << "x";
  setenv("LD_LIBRARY_PATH", ((root_ / "empty").string() + ":" + root_.string()).c_str(), 1);
  EXPECT_FALSE(sys::FreeTypeIdentityHolds(identity));
  if (saved) {
    setenv("LD_LIBRARY_PATH", savedValue.c_str(), 1);
  } else {
    unsetenv("LD_LIBRARY_PATH");
  }
}

}  // namespace
