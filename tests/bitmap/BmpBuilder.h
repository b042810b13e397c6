#pragma once
// Builds small .bmp and .ico files byte by byte, so that tests state exactly what a file holds
// instead of trusting the writer under test.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "Color.h"

namespace bmptest {

using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

struct DibSpec {
  std::uint32_t headerSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t planes = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks;  // after a 40-byte header, or inside a larger one
  std::vector<sys::Rgb> palette;
  Bytes pixels;  // rows exactly as stored, padding included
};

// The info header, masks, colour table and pixels.
inline Bytes BuildDib(const DibSpec& s) {
  Bytes b;
  Put32(b, s.headerSize);
  if (s.headerSize == 12) {
    Put16(b, static_cast<std::uint32_t>(s.width));
    Put16(b, static_cast<std::uint32_t>(s.height));
    Put16(b, s.planes);
    Put16(b, s.bits);
  } else {
    Put32(b, static_cast<std::uint32_t>(s.width));
    Put32(b, static_cast<std::uint32_t>(s.height));
    Put16(b, s.planes);
    Put16(b, s.bits);
    Put32(b, s.compression);
    Put32(b, static_cast<std::uint32_t>(s.pixels.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, s.colorsUsed);
    Put32(b, 0);
    std::size_t headerEnd = s.headerSize;
    for (std::uint32_t m : s.masks) Put32(b, m);
    if (headerEnd > 40) b.resize(std::max(b.size(), headerEnd), 0);
  }
  for (sys::Rgb c : s.palette) {
    b.push_back(sys::BlueOf(c));
    b.push_back(sys::GreenOf(c));
    b.push_back(sys::RedOf(c));
    if (s.headerSize != 12) b.push_back(0);
  }
  b.insert(b.end(), s.pixels.begin(), s.pixels.end());
  return b;
}

// A whole .bmp; `gap` bytes between the colour table and the pixels, or an explicit offset.
inline Bytes BuildBmp(const DibSpec& s, std::optional<std::uint32_t> pixelOffset = std::nullopt,
                      std::size_t gap = 0) {
  Bytes dib = BuildDib(s);
  std::size_t tableEnd = dib.size() - s.pixels.size();
  dib.insert(dib.begin() + static_cast<std::ptrdiff_t>(tableEnd), gap, 0xEE);
  Bytes b = {'B', 'M'};
  Put32(b, static_cast<std::uint32_t>(14 + dib.size()));
  Put32(b, 0);
  Put32(b, pixelOffset.value_or(static_cast<std::uint32_t>(14 + tableEnd + gap)));
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

// A .ico of one image: the DIB (height doubled) followed by `mask`.
inline Bytes BuildIco(DibSpec s, const Bytes& mask, int dirWidth, int dirHeight) {
  s.height *= 2;
  Bytes dib = BuildDib(s);
  dib.insert(dib.end(), mask.begin(), mask.end());
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, 1);
  b.push_back(static_cast<unsigned char>(dirWidth));
  b.push_back(static_cast<unsigned char>(dirHeight));
  b.push_back(16);
  b.push_back(0);
  Put16(b, 1);
  Put16(b, s.bits);
  Put32(b, static_cast<std::uint32_t>(dib.size()));
  Put32(b, 22);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

}  // namespace bmptest
