// The inner loops of drawing: every form (portable, SSE2) fills exactly the pixels asked for and
// blends exactly as the classic rounding formula says, for every coverage, colour and background
// channel, at every length and offset, never touching a pixel beside the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PixelRows.h"

namespace {

using sys::Rgb;

using FillFn = void (*)(Rgb*, int, Rgb);
using BlendFn = void (*)(Rgb*, const std::uint8_t*, int, Rgb);

struct Form {
  const char* name;
  FillFn fill;
  BlendFn blend;
};

std::vector<Form> Forms() {
  std::vector<Form> forms{{"portable", sys::FillPixelsPortable, sys::BlendCoveragePortable}};
#if defined(CLASSIC_PIXEL_ROWS_SSE2)
  forms.push_back({"SSE2", sys::FillPixelsSse2, sys::BlendCoverageSse2});
#endif
  return forms;
}

// The classic formula, one channel at a time; the unused top byte is cleared by a mix.
Rgb Expected(Rgb pixel, int a, Rgb color) {
  if (a == 0) return pixel;
  if (a == 255) return color;
  Rgb out = 0;
  for (int shift : {0, 8, 16}) {
    const int fg = (color >> shift) & 255, bg = (pixel >> shift) & 255;
    out |= static_cast<Rgb>((fg * a + bg * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

constexpr Rgb kGuard = 0xA5C3E1F7;
constexpr int kGuards = 20;  // beyond a run on each side, wider than any step of the loops

TEST(PixelRows, FillCoversTheRunAndNothingBesideIt) {
  for (const Form& form : Forms()) {
    for (int count = 0; count <= 70; ++count) {
      for (int offset = 0; offset < 4; ++offset) {
        std::vector<Rgb> row(kGuards + offset + count + kGuards, kGuard);
        form.fill(row.data() + kGuards + offset, count, 0x00123456);
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
          const bool inside = i >= kGuards + offset && i < kGuards + offset + count;
          ASSERT_EQ(row[i], inside ? 0x00123456u : kGuard)
              << form.name << ", " << count << " pixels at offset " << offset << ", pixel " << i;
        }
      }
    }
  }
}

// Every coverage over every foreground and background value of the red channel (the others vary
// too), in runs long enough for every step of the vector loops.
TEST(PixelRows, BlendIsTheRoundedMixForEveryCoverageColourAndBackground) {
  for (const Form& form : Forms()) {
    std::vector<Rgb> row(256), background(256);
    std::vector<std::uint8_t> coverage(256);
    for (int i = 0; i < 256; ++i) background[i] = sys::MakeRgb(i, 255 - i, (i * 37) & 255);
    int wrong = 0;
    std::string first;
    for (int a = 0; a < 256; ++a) {
      coverage.assign(256, static_cast<std::uint8_t>(a));
      for (int fg = 0; fg < 256; ++fg) {
        const Rgb color = sys::MakeRgb(fg, 255 - fg, fg ^ 0x5A);
        row = background;
        form.blend(row.data(), coverage.data(), 256, color);
        for (int i = 0; i < 256; ++i) {
          if (row[i] == Expected(background[i], a, color)) continue;
          if (wrong++ == 0)
            first = "coverage " + std::to_string(a) + ", colour " + std::to_string(color) +
                    ", background " + std::to_string(background[i]);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << form.name << ": the first at " << first;
  }
}

// Mixed runs of empty, solid and partial coverage at every length and offset, over pixels whose
// unused top byte is set: empty keeps the pixel whole, solid gives the colour whole, a mix clears
// the top byte; nothing beside the run changes.
TEST(PixelRows, BlendOfMixedRunsTouchesOnlyTheRun) {
  std::mt19937 random(12345);
  for (const Form& form : Forms()) {
    for (int count = 0; count <= 70; ++count) {
      for (int offset = 0; offset < 4; ++offset) {
        for (int pattern = 0; pattern < 4; ++pattern) {
          std::vector<std::uint8_t> coverage(count);
          for (std::uint8_t& c : coverage) {
            const unsigned r = random();
            // Long stretches of 0 and 255, as glyph images have, with edges between.
            c = pattern == 0 ? 0 : pattern == 1 ? 255 : (r % 3 == 0 ? 0 : r % 3 == 1 ? 255 : r);
          }
          std::vector<Rgb> row(kGuards + offset + count + kGuards, kGuard);
          for (int i = 0; i < count; ++i) row[kGuards + offset + i] = 0xFF000000u | (random() >> 8);
          const std::vector<Rgb> before = row;
          const Rgb color = 0x0080FF20;
          form.blend(row.data() + kGuards + offset, coverage.data(), count, color);
          for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            const int at = i - kGuards - offset;
            const Rgb want =
                at >= 0 && at < count ? Expected(before[i], coverage[at], color) : before[i];
            ASSERT_EQ(row[i], want) << form.name << ", " << count << " pixels at offset " << offset
                                    << ", pattern " << pattern << ", pixel " << i;
          }
        }
      }
    }
  }
}

}  // namespace
