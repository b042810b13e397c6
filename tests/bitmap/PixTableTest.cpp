/*
 * Checks pixel tables, the text files that pictures are drawn from, in three ways. Bitmaps drawn
 * by the build are compared pixel by pixel with their tables, the parser is called directly on
 * faulty texts, and the real tool is run as a child process so that the BMP or ICO it writes can
 * be read back. RunTool turns the tables and the output path into one shell command and hands back
 * the exit status with the printed text. The PixTableTool fixture supplies the folder these runs
 * write into and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Bmp.h"
#include "Icon.h"
#include "PixTableFormat.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector instead of an error, so a missing picture
// shows up in whatever reads the bytes next.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
std::string ReadText(const fs::path& path) {
  Bytes b = ReadFile(path);
  return std::string(b.begin(), b.end());
}

// What one picture must show. Rows count from 0 at the top and both ends are included: 3 to 23
// covers 21 rows.
struct Glyph {
  const char* table;  // under the source folder
  const char* bmp;    // drawn by the build
  int blackPixels;
  int firstRow;
  int lastRow;
};

// The glyphs drawn at build time from the program's tables, checked against the counts of the
// printed tables they were copied from.
TEST(PixTable, HandGlyphsHaveTheirBlackPixels) {
  for (const Glyph& g : {Glyph{"arrowpair/up-hand.txt", "up-hand.bmp", 76, 3, 23},
                         Glyph{"arrowpair/down-hand.txt", "down-hand.bmp", 74, 4, 24}}) {
    SCOPED_TRACE(g.bmp);
    Bytes file = ReadFile(fs::path(BITMAP_PICTURES_DIR) / g.bmp);
    sys::Bitmap b = sys::ReadBmp(file);
    // The size checks are fatal because the loops below use 17 and 33 as fixed bounds and would
    // otherwise ask for pixels outside the picture.
    ASSERT_EQ(b.pixels.Width(), 17);
    ASSERT_EQ(b.pixels.Height(), 33);
    EXPECT_EQ(b.bitsPerPixel, 32);
    EXPECT_TRUE(b.palette.empty());
    // The header fields are little-endian, so byte 30 is the low byte of the compression field.
    EXPECT_EQ(file[30], 0);     // BI_RGB
    // Byte 25 is the highest byte of the four-byte height at 22; below 0x80 its sign bit is clear.
    EXPECT_LT(file[25], 0x80);  // positive height: bottom-up
    // The pixel data starts right after the 14-byte file header and the 40-byte info header: 14 +
    // 40 = 54.
    EXPECT_EQ(file[10], 54);    // no colour table
    // A 32-bit pixel is stored as blue, green, red and a fourth byte. Rows of this depth need no
    // padding, so starting at 57 and stepping by 4 stays on the fourth bytes to the end of the
    // file.
    for (std::size_t i = 54 + 3; i < file.size(); i += 4) ASSERT_EQ(file[i], 0) << "byte " << i;
    EXPECT_EQ(b.pixels.Pixel(0, 32), 0xFFFFFFu);  // bottom-left white: the transparent colour

    int black = 0;
    int first = -1;
    int last = -1;
    for (int y = 0; y < 33; ++y) {
      for (int x = 0; x < 17; ++x) {
        sys::Rgb p = b.pixels.Pixel(x, y);
        ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << "at " << x << ", " << y;
        if (p != 0) continue;
        ++black;
        // Rows are visited from the top, so the first black pixel fixes the first row, while the
        // last row is overwritten until the lowest black pixel has been seen.
        if (first < 0) first = y;
        last = y;
      }
    }
    EXPECT_EQ(black, g.blackPixels);
    EXPECT_EQ(first, g.firstRow);
    EXPECT_EQ(last, g.lastRow);

    fs::path table = fs::path(CLASSIC_SOURCE_DIR) / g.table;
    pixtable::PixTable t = pixtable::ParsePixTable(ReadText(table), table.string());
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 17; ++x)
        EXPECT_EQ(b.pixels.Pixel(x, y) == 0, t.rows[y][x] == 'X') << "at " << x << ", " << y;
  }
}

TEST(PixTable, ReportsMistakesWithFileAndLine) {
  const std::string head = "width 3\nheight 2\nbits 32\nX = 0 0 0\n. = 255 255 255\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {head + "X.X\nXX\n", "t.txt:7: row 1 has 2 pixels, not 3"},
      {head + "X.X\nX.XX\n", "t.txt:7: row 1 has 4 pixels, not 3"},
      {head + "X.X\nXoX\n", "t.txt:7: unknown pixel character 'o' in column 1"},
      {head + "X.X\n", "t.txt:6: expected 2 rows, found 1"},
      {head + "X.X\n...\n...\n", "t.txt:8: more than 2 rows"},
      {head + "0 X.X\n2 ...\n", "t.txt:7: row numbered 2 stands at row 1"},
      {head + "X.X\nwidth 4\n", "t.txt:7: 'width' after the pixel rows"},
      {"width 3\nwidth 3\n", "t.txt:2: 'width' given twice"},
      {"width 0\n", "t.txt:1: 'width' needs a number from 1 to 16384"},
      {"width 16385\n", "t.txt:1: 'width' needs a number"},
      {"bits 7\n", "t.txt:1: bits must be 1, 4, 8, 24 or 32"},
      {"X = 0 0 256\n", "t.txt:1: colour values go from 0 to 255, not '256'"},
      {"X = 0 0\n", "t.txt:1: a palette line reads"},
      {"XY = 0 0 0\n", "t.txt:1: a palette key is one character"},
      {"X = 0 0 0\nX = 1 1 1\n", "t.txt:2: palette key 'X' given twice"},
      {"width 3\n# a comment\nX.X\n", "t.txt:3: width, height and bits must come before"},
      {"width 3\nheight 1\n", "t.txt:2: width, height and bits are all needed"},
      {"width 1\nheight 1\nbits 1\na = 0 0 0\nb = 1 1 1\nc = 2 2 2\na\n",
       "t.txt:7: 3 palette colours do not fit in 1 bits"},
      {"this line is not a table line\n", "t.txt:1: cannot read this line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      pixtable::ParsePixTable(c.text, "t.txt");
      // Reached when the parser accepts a faulty text; the failure is recorded and the remaining
      // cases still run.
      ADD_FAILURE() << "parsed without error";
    } catch (const pixtable::PixTableError& e) {
      // The expected text need only occur somewhere in the message, which lets some cases give
      // just its beginning.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Runs the real tool, as the build does; returns its exit status and what it printed.
int RunTool(const std::vector<fs::path>& tables, const fs::path& out, std::string& output) {
  // The process id keeps test programs running at the same time from sharing a log. Calls within
  // one process reuse the name, one after another.
  fs::path log = fs::temp_directory_path() / ("bitmap_tests_tool_" + std::to_string(getpid()));
  // Paths go in single quotes so that spaces survive the shell; a path must not contain a single
  // quote itself.
  std::string command = std::string("'") + PIXTABLE_TOOL + "'";
  for (const fs::path& table : tables) command += " '" + table.string() + "'";
  // The output path comes last, after all tables. Errors are redirected after standard output, so
  // both end up in the log.
  command += " '" + out.string() + "' >'" + log.string() + "' 2>&1";
  int status = std::system(command.c_str());
  output = ReadText(log);
  fs::remove(log);
  // std::system returns a wait status, not an exit code, so the code has to be unpacked; -1 means
  // the shell did not exit normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
int RunTool(const fs::path& table, const fs::path& out, std::string& output) {
  return RunTool(std::vector<fs::path>{table}, out, output);
}

class PixTableTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bitmap_tests_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const char* name, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(PixTableTool, StopsOnAMistakeWithFileAndLineAndWritesNothing) {
  fs::path table = Write("broken.txt", "width 2\nheight 2\nbits 32\nX = 0 0 0\nXX\nX?\n");
  std::string output;
  EXPECT_NE(RunTool(table, dir_ / "broken.bmp", output), 0);
  EXPECT_NE(output.find("broken.txt:6: unknown pixel character '?'"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(dir_ / "broken.bmp"));

  // This table has no bad row; it is refused because its 32 bits do not suit the .ico output.
  fs::path icon = Write("icon.txt", "width 2\nheight 2\nbits 32\nX = 0 0 0\nXX\nXX\n");
  EXPECT_NE(RunTool(icon, dir_ / "icon.ico", output), 0);
  EXPECT_NE(output.find("icon.txt: an icon is written with 4 bits"), std::string::npos) << output;
}

// 4 bits: the palette lines become the colour table in their order.
TEST_F(PixTableTool, WritesPalettedBitmaps) {
  // The leading 0 and 1 are row numbers, not pixels: each row still holds three.
  fs::path table = Write("four.txt",
                         "width 3\nheight 2\nbits 4\n"
                         "k = 0 0 0\no = 128 128 0\ny = 255 255 0\n"
                         "0 koy\n1 yyk\n");
  std::string output;
  ASSERT_EQ(RunTool(table, dir_ / "four.bmp", output), 0) << output;
  sys::Bitmap b = sys::ReadBmp(ReadFile(dir_ / "four.bmp"));
  EXPECT_EQ(b.bitsPerPixel, 4);
  EXPECT_EQ(b.palette, (std::vector<sys::Rgb>{0, 0x808000, 0xFFFF00}));
  EXPECT_EQ(b.pixels.Pixel(0, 0), 0u);
  EXPECT_EQ(b.pixels.Pixel(1, 0), 0x808000u);
  EXPECT_EQ(b.pixels.Pixel(2, 0), 0xFFFF00u);
  // Row 1 is "yyk", so its last pixel is the black of k.
  EXPECT_EQ(b.pixels.Pixel(2, 1), 0u);
}

TEST_F(PixTableTool, WritesIconsWithTheirMask) {
  std::string text = "width 32\nheight 32\nbits 4\ntransparent .\nr = 255 0 0\n";
  for (int y = 0; y < 32; ++y)
    text +=
        y < 16 ? std::string(32, 'r') + "\n" : std::string(16, '.') + std::string(16, 'r') + "\n";
  fs::path table = Write("icon.txt", text);
  std::string output;
  ASSERT_EQ(RunTool(table, dir_ / "icon.ico", output), 0) << output;
  sys::IconImage icon = sys::ReadIco(ReadFile(dir_ / "icon.ico"));
  ASSERT_EQ(icon.size, 32);
  // The top byte is alpha: opaque red is 0xFFFF0000, and a transparent pixel reads as 0. The index
  // is row * 32 + column, so columns 15 and 16 of the bottom row lie on either side of the mask's
  // edge.
  EXPECT_EQ(icon.argb[0], 0xFFFF0000u);
  EXPECT_EQ(icon.argb[31 * 32 + 0], 0u);
  EXPECT_EQ(icon.argb[31 * 32 + 15], 0u);
  EXPECT_EQ(icon.argb[31 * 32 + 16], 0xFFFF0000u);
}

// One image per table, in the order given: the sizes of one icon.
TEST_F(PixTableTool, WritesIconsOfSeveralSizes) {
  // Builds a square of one colour whose last column is transparent, so every row has both an
  // opaque and a masked pixel.
  auto square = [](int size, char c) {
    std::string text = "width " + std::to_string(size) + "\nheight " + std::to_string(size) +
                       "\nbits 4\ntransparent .\nr = 255 0 0\ng = 0 128 0\n";
    for (int y = 0; y < size; ++y) text += std::string(size - 1, c) + ".\n";
    return text;
  };
  fs::path small = Write("small.txt", square(16, 'r'));
  fs::path large = Write("large.txt", square(48, 'g'));
  std::string output;
  ASSERT_EQ(RunTool({small, large}, dir_ / "two.ico", output), 0) << output;
  std::vector<sys::IconImage> images = sys::ReadIcoImages(ReadFile(dir_ / "two.ico"));
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].size, 16);
  EXPECT_EQ(images[0].argb[0], 0xFFFF0000u);
  EXPECT_EQ(images[0].argb[15], 0u);
  EXPECT_EQ(images[1].size, 48);
  // 48 * 47 is the first pixel of the bottom row, and 48 * 48 - 1 the last one in it.
  EXPECT_EQ(images[1].argb[48 * 47], 0xFF008000u);
  EXPECT_EQ(images[1].argb[48 * 48 - 1], 0u);

  // Giving the same table twice asks for two images of size 16, which is refused before any icon
  // is left behind.
  EXPECT_NE(RunTool({small, small}, dir_ / "twice.ico", output), 0);
  EXPECT_NE(output.find("one image of each size, not two of 16"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(dir_ / "twice.ico"));
  EXPECT_NE(RunTool({small, large}, dir_ / "two.bmp", output), 0);
  EXPECT_NE(output.find("a bitmap is drawn from one table"), std::string::npos) << output;
}

}  // namespace
