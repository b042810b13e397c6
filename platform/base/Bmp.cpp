#include "Bmp.h"

#include <cstdint>
#include <string>

namespace sys {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;

[[noreturn]] void Fail(const std::string& what) {
  throw BmpError("Bitmap image is not valid: " + what);
}

// Little-endian reads that refuse to step outside the input.
class Bytes {
 public:
  explicit Bytes(std::span<const unsigned char> data) : data_(data) {}
  std::size_t Size() const { return data_.size(); }
  bool Holds(std::uint64_t offset, std::uint64_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  void Require(std::uint64_t offset, std::uint64_t count, const char* what) const {
    if (!Holds(offset, count)) Fail(std::string("truncated (") + what + ")");
  }
  std::uint8_t U8(std::size_t at) const { return data_[at]; }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
  }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(data_[at]) |
           (static_cast<std::uint32_t>(data_[at + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[at + 2]) << 16) |
           (static_cast<std::uint32_t>(data_[at + 3]) << 24);
  }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

 private:
  std::span<const unsigned char> data_;
};

// One colour channel of a 16 or 32-bit pixel described by a bit mask.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  int Extract(std::uint32_t pixel) const {
    if (max == 0) return 0;
    std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<int>((v * 255 + max / 2) / max);
  }
};

Channel MakeChannel(std::uint32_t mask, int bitsPerPixel) {
  Channel c;
  if (mask == 0) return c;
  if (bitsPerPixel == 16 && mask > 0xFFFF) Fail("bit mask exceeds 16 bits");
  c.mask = mask;
  while (((mask >> c.shift) & 1) == 0) ++c.shift;
  c.max = mask >> c.shift;
  if ((c.max & (c.max + 1)) != 0) Fail("bit mask is not contiguous");
  return c;
}

// What the info header says, checked, with the offsets that follow from it.
struct DibLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kBiRgb;
  Channel red, green, blue;
  std::vector<Rgb> palette;
  std::size_t tableEnd = 0;  // end of header, masks and colour table
  std::uint64_t stride = 0;
};

void CheckCompression(std::uint32_t compression, int bitsPerPixel) {
  switch (compression) {
    case kBiRgb:
      return;
    case kBiBitfields:
      if (bitsPerPixel != 16 && bitsPerPixel != 32)
        Fail("bit masks need 16 or 32 bits per pixel, not " + std::to_string(bitsPerPixel));
      return;
    case kBiRle8:
    case kBiRle4:
      Fail("RLE-compressed bitmaps are not supported");
    case kBiJpeg:
    case kBiPng:
      Fail("bitmaps holding JPEG or PNG data are not supported");
    default:
      Fail("unknown compression " + std::to_string(compression));
  }
}

// Reads the info header at `at`, its masks and its colour table. For icon images the height is
// halved, since their header counts the mask rows too.
DibLayout ReadLayout(const Bytes& in, std::size_t at, bool iconImage) {
  in.Require(at, 4, "info header");
  std::uint32_t headerSize = in.U32(at);
  DibLayout d;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::size_t entrySize = 4;
  std::uint64_t colorsUsed = 0;
  bool core = headerSize == kCoreHeaderSize;
  if (core) {
    in.Require(at, headerSize, "core header");
    width = in.U16(at + 4);
    height = in.U16(at + 6);
    if (in.U16(at + 8) != 1) Fail("plane count is not 1");
    d.bitsPerPixel = in.U16(at + 10);
    entrySize = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124) {
    in.Require(at, headerSize, "info header");
    width = in.I32(at + 4);
    height = in.I32(at + 8);
    if (in.U16(at + 12) != 1) Fail("plane count is not 1");
    d.bitsPerPixel = in.U16(at + 14);
    d.compression = in.U32(at + 16);
    colorsUsed = in.U32(at + 32);
  } else {
    Fail("unsupported header size " + std::to_string(headerSize));
  }

  int bpp = d.bitsPerPixel;
  bool indexed = bpp == 1 || bpp == 4 || bpp == 8;
  if (!indexed && bpp != 16 && bpp != 24 && bpp != 32)
    Fail("unsupported bits per pixel " + std::to_string(bpp));
  if (core && (bpp == 16 || bpp == 32)) Fail("core header with " + std::to_string(bpp) + " bits");
  CheckCompression(d.compression, bpp);

  if (iconImage) {
    if (height <= 0 || height % 2 != 0) Fail("icon image height must be positive and even");
    height /= 2;
  }
  d.topDown = height < 0;
  if (d.topDown) height = -height;
  if (width <= 0 || height <= 0) Fail("zero or negative size");
  if (width > kMaxBitmapSide || height > kMaxBitmapSide)
    Fail("size " + std::to_string(width) + " x " + std::to_string(height) + " exceeds " +
         std::to_string(kMaxBitmapSide));
  if (width * height > kMaxBitmapPixels)
    Fail("size " + std::to_string(width) + " x " + std::to_string(height) + " exceeds " +
         std::to_string(kMaxBitmapPixels) + " pixels");
  d.width = static_cast<int>(width);
  d.height = static_cast<int>(height);
  d.stride = (static_cast<std::uint64_t>(width) * bpp + 31) / 32 * 4;

  std::size_t pos = at + headerSize;
  if (d.compression == kBiBitfields) {
    std::size_t maskAt = at + 40;
    if (headerSize == 40) {
      in.Require(pos, 12, "bit masks");
      pos += 12;
    }
    d.red = MakeChannel(in.U32(maskAt), bpp);
    d.green = MakeChannel(in.U32(maskAt + 4), bpp);
    d.blue = MakeChannel(in.U32(maskAt + 8), bpp);
  } else if (bpp == 16) {
    d.red = MakeChannel(0x7C00, bpp);
    d.green = MakeChannel(0x03E0, bpp);
    d.blue = MakeChannel(0x001F, bpp);
  } else if (bpp == 32) {
    d.red = MakeChannel(0x00FF0000, bpp);
    d.green = MakeChannel(0x0000FF00, bpp);
    d.blue = MakeChannel(0x000000FF, bpp);
  }

  std::uint64_t entries = 0;
  if (indexed) {
    std::uint64_t full = 1ull << bpp;
    entries = colorsUsed == 0 ? full : colorsUsed;
    if (entries > full)
      Fail("colour table of " + std::to_string(entries) + " entries for " + std::to_string(bpp) +
           " bits per pixel");
  } else if (iconImage) {
    // A colour table is optional beside direct colours; in an icon the pixels come after it.
    if (colorsUsed > 256) Fail("colour table of " + std::to_string(colorsUsed) + " entries");
    entries = colorsUsed;
  }
  in.Require(pos, entries * entrySize, "colour table");
  if (indexed) {
    d.palette.reserve(entries);
    for (std::uint64_t i = 0; i < entries; ++i) {
      std::size_t e = pos + i * entrySize;
      d.palette.push_back(MakeRgb(in.U8(e + 2), in.U8(e + 1), in.U8(e)));
    }
  }
  d.tableEnd = pos + entries * entrySize;
  return d;
}

Surface DecodePixels(const Bytes& in, std::size_t pixelsAt, const DibLayout& d) {
  in.Require(pixelsAt, d.stride * d.height, "pixel data");
  Surface out(d.width, d.height);
  int bpp = d.bitsPerPixel;
  for (int y = 0; y < d.height; ++y) {
    int fileRow = d.topDown ? y : d.height - 1 - y;
    std::size_t row = pixelsAt + static_cast<std::size_t>(fileRow) * d.stride;
    Rgb* dst = out.Row(y);
    for (int x = 0; x < d.width; ++x) {
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          std::size_t bit = static_cast<std::size_t>(x) * bpp;
          int shift = 8 - bpp - static_cast<int>(bit % 8);
          unsigned index = (in.U8(row + bit / 8) >> shift) & ((1u << bpp) - 1);
          if (index >= d.palette.size())
            Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                 std::to_string(index) + " beyond the colour table of " +
                 std::to_string(d.palette.size()));
          dst[x] = d.palette[index];
          break;
        }
        case 16: {
          std::uint32_t p = in.U16(row + static_cast<std::size_t>(x) * 2);
          dst[x] = MakeRgb(d.red.Extract(p), d.green.Extract(p), d.blue.Extract(p));
          break;
        }
        case 24: {
          std::size_t p = row + static_cast<std::size_t>(x) * 3;
          dst[x] = MakeRgb(in.U8(p + 2), in.U8(p + 1), in.U8(p));
          break;
        }
        default: {
          std::uint32_t p = in.U32(row + static_cast<std::size_t>(x) * 4);
          dst[x] = MakeRgb(d.red.Extract(p), d.green.Extract(p), d.blue.Extract(p));
          break;
        }
      }
    }
  }
  return out;
}

Bitmap MakeBitmap(Surface pixels, DibLayout& d) {
  Bitmap b;
  b.pixels = std::move(pixels);
  b.bitsPerPixel = d.bitsPerPixel;
  b.monochrome = d.bitsPerPixel == 1;
  b.palette = std::move(d.palette);
  return b;
}

void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(v & 255);
  out.push_back((v >> 8) & 255);
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

Bitmap ReadBmp(std::span<const unsigned char> file) {
  Bytes in(file);
  if (!in.Holds(0, 2) || in.U8(0) != 'B' || in.U8(1) != 'M') Fail("not a BMP file (bad signature)");
  in.Require(0, kFileHeaderSize, "file header");
  // bfSize is not checked: writers often leave it wrong, and every read below is bounded anyway.
  std::uint32_t pixelsAt = in.U32(10);
  DibLayout d = ReadLayout(in, kFileHeaderSize, false);
  if (pixelsAt < d.tableEnd)
    Fail("pixel data offset " + std::to_string(pixelsAt) + " lies inside the headers");
  if (pixelsAt >= in.Size())
    Fail("pixel data offset " + std::to_string(pixelsAt) + " beyond the end");
  Surface pixels = DecodePixels(in, pixelsAt, d);
  return MakeBitmap(std::move(pixels), d);
}

IconDib ReadIconDib(std::span<const unsigned char> dib) {
  Bytes in(dib);
  DibLayout d = ReadLayout(in, 0, true);
  Surface pixels = DecodePixels(in, d.tableEnd, d);
  std::size_t end = d.tableEnd + d.stride * d.height;
  return {MakeBitmap(std::move(pixels), d), end};
}

std::vector<unsigned char> WriteBmp(const Surface& surface, int bitsPerPixel) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32)
    throw BmpError("WriteBmp writes 24 or 32 bits per pixel, not " + std::to_string(bitsPerPixel));
  int w = surface.Width();
  int h = surface.Height();
  if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide)
    throw BmpError("WriteBmp cannot write a " + std::to_string(w) + " x " + std::to_string(h) +
                   " bitmap");
  std::size_t bytesPerPixel = bitsPerPixel / 8;
  std::size_t stride = (w * bytesPerPixel + 3) / 4 * 4;
  std::size_t pixelsAt = kFileHeaderSize + 40;
  std::size_t total = pixelsAt + stride * h;

  std::vector<unsigned char> out;
  out.reserve(total);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(total));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(pixelsAt));
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, kBiRgb);
  Put32(out, static_cast<std::uint32_t>(stride * h));
  Put32(out, 2835);  // 72 dots per inch, in pixels per metre
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    const Rgb* row = surface.Row(y);
    for (int x = 0; x < w; ++x) {
      out.push_back(BlueOf(row[x]));
      out.push_back(GreenOf(row[x]));
      out.push_back(RedOf(row[x]));
      if (bitsPerPixel == 32) out.push_back(0);
    }
    out.resize(out.size() + stride - w * bytesPerPixel, 0);
  }
  return out;
}

}  // namespace sys
