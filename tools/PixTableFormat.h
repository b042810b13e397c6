#pragma once
// Pixel tables: pictures written as text, one character per pixel, so that a picture in the
// source tree can be checked against a printed table cell by cell. The pixtable tool turns a
// table into a .bmp or .ico at build time; tests read tables through the same code.
//
//   # comment (a line whose first non-blank character is '#'); blank lines are ignored
//   width 17              picture width in pixels (1 to 16384)
//   height 33             picture height in pixels (1 to 16384)
//   bits 32               1, 4, 8, 24 or 32 for a .bmp; 4 for a .ico
//   X = 0 0 0             a palette line: pixel character, '=', red green blue (0 to 255)
//   transparent .         .ico only: the character of transparent pixels
//   ........X........     then exactly `height` rows of `width` characters, row 0 at the top;
//   3 ......XX.......     a row may start with its number and a space, which must match
//
// The header lines come first, in any order. For 1, 4 and 8 bits the palette lines, in their
// order, are the colour table (at most 2^bits of them); for 24 and 32 bits they only name colours.
// A transparent pixel of an icon gets the colour of its character if the palette lists it, the
// first palette colour otherwise. Any mistake is a PixTableError whose message starts with
// "file:line:".
#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pixtable {

class PixTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PaletteEntry {
  char key;
  std::uint32_t rgb;  // 0x00RRGGBB
};

struct PixTable {
  int width = 0;
  int height = 0;
  int bits = 0;
  std::vector<PaletteEntry> palette;
  std::optional<char> transparent;
  std::vector<std::string> rows;  // top row first

  // Index of `key` in the palette, or -1.
  int IndexOf(char key) const {
    for (std::size_t i = 0; i < palette.size(); ++i)
      if (palette[i].key == key) return static_cast<int>(i);
    return -1;
  }
  std::uint32_t ColorAt(int x, int y) const {
    int i = IndexOf(rows[y][x]);
    return i < 0 ? (palette.empty() ? 0 : palette[0].rgb) : palette[i].rgb;
  }
  bool IsTransparent(int x, int y) const { return transparent && rows[y][x] == *transparent; }
};

constexpr int kMaxSide = 16384;

namespace detail {

inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

inline std::optional<int> Number(const std::string& word, int lo, int hi) {
  if (word.empty() || word.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace detail

// Parses a table; `name` is the file name used in messages.
inline PixTable ParsePixTable(std::string_view text, const std::string& name) {
  PixTable t;
  int lineNo = 0;
  auto fail = [&](const std::string& what) -> PixTableError {
    return PixTableError(name + ":" + std::to_string(lineNo) + ": " + what);
  };
  auto header = [&](const std::vector<std::string>& w, int lo, int hi, int& field) {
    if (!t.rows.empty()) throw fail("'" + w[0] + "' after the pixel rows");
    if (field != 0) throw fail("'" + w[0] + "' given twice");
    auto v = detail::Number(w[1], lo, hi);
    if (!v)
      throw fail("'" + w[0] + "' needs a number from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
    field = *v;
  };

  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = detail::Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (w.size() == 2 && (w[0] == "width" || w[0] == "height")) {
      header(w, 1, kMaxSide, w[0] == "width" ? t.width : t.height);
    } else if (w.size() == 2 && w[0] == "bits") {
      header(w, 1, 32, t.bits);
      if (t.bits != 1 && t.bits != 4 && t.bits != 8 && t.bits != 24 && t.bits != 32)
        throw fail("bits must be 1, 4, 8, 24 or 32");
    } else if (w.size() == 2 && w[0] == "transparent") {
      if (!t.rows.empty()) throw fail("'transparent' after the pixel rows");
      if (t.transparent) throw fail("'transparent' given twice");
      if (w[1].size() != 1) throw fail("'transparent' needs one character");
      t.transparent = w[1][0];
    } else if (w.size() >= 2 && w[1] == "=") {
      if (!t.rows.empty()) throw fail("palette line after the pixel rows");
      if (w[0].size() != 1) throw fail("a palette key is one character, not '" + w[0] + "'");
      if (w.size() != 5) throw fail("a palette line reads: character = red green blue");
      if (t.IndexOf(w[0][0]) >= 0) throw fail("palette key '" + w[0] + "' given twice");
      std::uint32_t rgb = 0;
      for (int i = 2; i < 5; ++i) {
        auto v = detail::Number(w[i], 0, 255);
        if (!v) throw fail("colour values go from 0 to 255, not '" + w[i] + "'");
        rgb = (rgb << 8) | static_cast<std::uint32_t>(*v);
      }
      t.palette.push_back({w[0][0], rgb});
    } else if (w.size() <= 2) {
      if (t.width == 0 || t.height == 0 || t.bits == 0)
        throw fail("width, height and bits must come before the pixel rows");
      if (static_cast<int>(t.rows.size()) == t.height)
        throw fail("more than " + std::to_string(t.height) + " rows");
      const std::string& pixels = w.back();
      if (w.size() == 2) {
        auto n = detail::Number(w[0], 0, kMaxSide);
        if (!n) throw fail("a row is its pixels, optionally after its number");
        if (*n != static_cast<int>(t.rows.size()))
          throw fail("row numbered " + w[0] + " stands at row " + std::to_string(t.rows.size()));
      }
      if (static_cast<int>(pixels.size()) != t.width)
        throw fail("row " + std::to_string(t.rows.size()) + " has " +
                   std::to_string(pixels.size()) + " pixels, not " + std::to_string(t.width));
      for (std::size_t x = 0; x < pixels.size(); ++x) {
        char c = pixels[x];
        if (t.IndexOf(c) < 0 && !(t.transparent && c == *t.transparent))
          throw fail(std::string("unknown pixel character '") + c + "' in column " +
                     std::to_string(x));
      }
      t.rows.push_back(pixels);
    } else {
      throw fail("cannot read this line");
    }
  }
  if (t.width == 0 || t.height == 0 || t.bits == 0)
    throw fail("width, height and bits are all needed");
  if (static_cast<int>(t.rows.size()) != t.height)
    throw fail("expected " + std::to_string(t.height) + " rows, found " +
               std::to_string(t.rows.size()));
  if (t.bits <= 8 && t.palette.size() > (1u << t.bits))
    throw fail(std::to_string(t.palette.size()) + " palette colours do not fit in " +
               std::to_string(t.bits) + " bits");
  return t;
}

namespace detail {

inline void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(v & 255);
  out.push_back((v >> 8) & 255);
}
inline void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
inline void PutQuad(std::vector<unsigned char>& out, std::uint32_t rgb) {
  out.insert(out.end(),
             {static_cast<unsigned char>(rgb & 255), static_cast<unsigned char>((rgb >> 8) & 255),
              static_cast<unsigned char>((rgb >> 16) & 255), 0});
}

inline std::size_t Stride(int width, int bits) {
  return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

inline void PutInfoHeader(std::vector<unsigned char>& out, int width, int height, int bits,
                          std::uint32_t imageSize, std::uint32_t colorsUsed) {
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dots per inch, in pixels per metre
  Put32(out, 2835);
  Put32(out, colorsUsed);
  Put32(out, 0);
}

// The pixel rows of `t`, bottom-up, at `bits` per pixel.
inline void PutPixels(std::vector<unsigned char>& out, const PixTable& t, int bits) {
  std::size_t stride = Stride(t.width, bits);
  for (int y = t.height - 1; y >= 0; --y) {
    std::size_t rowAt = out.size();
    out.resize(rowAt + stride, 0);
    for (int x = 0; x < t.width; ++x) {
      if (bits >= 24) {
        std::uint32_t rgb = t.ColorAt(x, y);
        std::size_t p = rowAt + static_cast<std::size_t>(x) * (bits / 8);
        out[p] = rgb & 255;
        out[p + 1] = (rgb >> 8) & 255;
        out[p + 2] = (rgb >> 16) & 255;
      } else {
        int index = std::max(t.IndexOf(t.rows[y][x]), 0);
        std::size_t bit = static_cast<std::size_t>(x) * bits;
        out[rowAt + bit / 8] |= static_cast<unsigned char>(index << (8 - bits - bit % 8));
      }
    }
  }
}

}  // namespace detail

// A bottom-up, uncompressed .bmp with an info header. 32-bit pixels have the fourth byte 0.
inline std::vector<unsigned char> EncodeBmp(const PixTable& t) {
  if (t.transparent) throw PixTableError("'transparent' applies to icons only");
  bool indexed = t.bits <= 8;
  std::size_t tableSize = indexed ? t.palette.size() * 4 : 0;
  std::size_t pixelsAt = 14 + 40 + tableSize;
  std::size_t imageSize = detail::Stride(t.width, t.bits) * t.height;
  std::vector<unsigned char> out = {'B', 'M'};
  detail::Put32(out, static_cast<std::uint32_t>(pixelsAt + imageSize));
  detail::Put32(out, 0);
  detail::Put32(out, static_cast<std::uint32_t>(pixelsAt));
  detail::PutInfoHeader(out, t.width, t.height, t.bits, static_cast<std::uint32_t>(imageSize),
                        indexed ? static_cast<std::uint32_t>(t.palette.size()) : 0);
  if (indexed)
    for (const PaletteEntry& e : t.palette) detail::PutQuad(out, e.rgb);
  detail::PutPixels(out, t, t.bits);
  return out;
}

// A .ico holding 16-colour images, each with its transparency mask, in the order given: the sizes
// of one icon, so each a square of its own size.
inline std::vector<unsigned char> EncodeIco(const std::vector<PixTable>& images) {
  if (images.empty()) throw PixTableError("an icon needs an image");
  std::vector<std::vector<unsigned char>> dibs;
  for (const PixTable& t : images) {
    if (t.bits != 4) throw PixTableError("an icon is written with 4 bits");
    if (t.width != t.height || t.width > 256) throw PixTableError("an icon is square, at most 256");
    for (std::size_t i = 0; i < dibs.size(); ++i)
      if (images[i].width == t.width)
        throw PixTableError("an icon has one image of each size, not two of " +
                            std::to_string(t.width));
    std::size_t maskStride = detail::Stride(t.width, 1);
    std::size_t colourSize = detail::Stride(t.width, 4) * t.height;
    std::vector<unsigned char> dib;
    detail::PutInfoHeader(dib, t.width, t.height * 2, 4,
                          static_cast<std::uint32_t>(colourSize + maskStride * t.height), 0);
    for (std::size_t i = 0; i < 16; ++i)
      detail::PutQuad(dib, i < t.palette.size() ? t.palette[i].rgb : 0);
    detail::PutPixels(dib, t, 4);
    for (int y = t.height - 1; y >= 0; --y) {
      std::size_t rowAt = dib.size();
      dib.resize(rowAt + maskStride, 0);
      for (int x = 0; x < t.width; ++x)
        if (t.IsTransparent(x, y))
          dib[rowAt + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    dibs.push_back(std::move(dib));
  }

  std::vector<unsigned char> out;
  detail::Put16(out, 0);
  detail::Put16(out, 1);  // an icon, not a cursor
  detail::Put16(out, static_cast<std::uint32_t>(images.size()));
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const PixTable& t = images[i];
    out.push_back(static_cast<unsigned char>(t.width & 255));  // 256 is written as 0
    out.push_back(static_cast<unsigned char>(t.height & 255));
    out.push_back(16);
    out.push_back(0);
    detail::Put16(out, 1);
    detail::Put16(out, 4);
    detail::Put32(out, static_cast<std::uint32_t>(dibs[i].size()));
    detail::Put32(out, static_cast<std::uint32_t>(offset));
    offset += dibs[i].size();
  }
  for (const std::vector<unsigned char>& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

inline std::vector<unsigned char> EncodeIco(const PixTable& t) {
  return EncodeIco(std::vector<PixTable>{t});
}

}  // namespace pixtable
