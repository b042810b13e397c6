/*
 * Builds a PNG in memory and, for WritePng, saves it to a file. EncodePng and EncodePngArgb lay
 * out the pixel rows, each led by a filter byte, as RGB or RGBA samples. Encode wraps those rows
 * in a zlib stream of uncompressed blocks and puts the header, data and end chunks around it, each
 * with its own checksum. The output is therefore slightly larger than the raw pixels.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>

namespace sys {
namespace {

// Largest payload of one stored deflate block.
constexpr std::size_t kMaxStoredBlock = 65535;

// Built on the first call and shared by later ones; the initialisation of a local static is
// thread-safe.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Eight steps, one for each bit of n. For n = 128 the single set bit reaches the bottom
      // after seven shifts, so the entry is the constant itself.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Starts from all ones and inverts the result, as PNG requires; no data at all gives 0.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = CrcTable()[(c ^ data[i]) & 255] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<unsigned char>& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (unsigned char byte : data) {
    // Reducing at each byte keeps both sums below 65521, so they fit the two 16-bit halves of the
    // result. Bytes 1 and 2 give a = 4 and b = 6, hence 0x00060004.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(v >> 24);
  out.push_back((v >> 16) & 255);
  out.push_back((v >> 8) & 255);
  out.push_back(v & 255);
}

void PutChunk(std::vector<unsigned char>& out, const char type[4],
              const std::vector<unsigned char>& body) {
  // The length counts the body alone, while the checksum below covers the type and the body.
  PutBigEndian(out, static_cast<std::uint32_t>(body.size()));
  // An index, not a pointer, because the insertions may move the vector's memory.
  std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored deflate blocks: no compression, so no dependency, and any decoder reads
// it.
std::vector<unsigned char> ZlibStored(const std::vector<unsigned char>& raw) {
  std::vector<unsigned char> z;
  // Five bytes of header for each block; the 16 covers the last block's header, the two stream
  // bytes and the four of the checksum.
  z.reserve(raw.size() + raw.size() / kMaxStoredBlock * 5 + 16);
  z.push_back(0x78);  // deflate, 32 KiB window
  z.push_back(0x01);  // no preset dictionary, fastest level; 0x7801 is a multiple of 31
  std::size_t pos = 0;
  // Runs at least once, so that even empty input gets the final block a deflate stream needs.
  do {
    std::size_t n = std::min(kMaxStoredBlock, raw.size() - pos);
    bool last = pos + n == raw.size();
    // Bit 0 marks the last block, and the zero bits above it say that the block is stored.
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, followed by its complement: 300 is written as 2C 01 D3 FE.
    z.push_back(n & 255);
    z.push_back(n >> 8);
    z.push_back(~n & 255);
    z.push_back((~n >> 8) & 255);
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // Computed over the uncompressed bytes and written high byte first, unlike the block lengths.
  PutBigEndian(z, Adler32(raw));
  return z;
}

// A PNG of 8-bit samples: `colourType` 2 is RGB, 6 is RGB with alpha; `raw` holds the rows, each
// after its filter byte.
std::vector<unsigned char> Encode(int w, int h, unsigned char colourType,
                                  const std::vector<unsigned char>& raw) {
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<std::uint32_t>(w));
  PutBigEndian(header, static_cast<std::uint32_t>(h));
  // 8 bits, the colour type, deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, colourType, 0, 0, 0});

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // PNG wants IHDR first and IEND last; IEND has no body, so its checksum covers just the four
  // letters.
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<unsigned char> EncodePng(const Surface& surface) {
  int w = surface.Width();
  int h = surface.Height();
  // PNG does not allow a zero width or height, and a negative one would become a huge size in the
  // cast below.
  if (w <= 0 || h <= 0) throw std::invalid_argument("EncodePng: the surface is empty");

  std::vector<unsigned char> raw;
  // Three bytes a pixel and one filter byte a row: 10 x 2 pixels take 31 * 2 = 62 bytes.
  raw.reserve((static_cast<std::size_t>(w) * 3 + 1) * h);
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    const Rgb* row = surface.Row(y);
    for (int x = 0; x < w; ++x) {
      raw.push_back(RedOf(row[x]));
      raw.push_back(GreenOf(row[x]));
      raw.push_back(BlueOf(row[x]));
    }
  }
  return Encode(w, h, 2, raw);
}

std::vector<unsigned char> EncodePngArgb(int width, int height,
                                         std::span<const std::uint32_t> argb) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("EncodePngArgb: the image is empty");
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  // The loop below takes its count from the dimensions, so a shorter span would be read past its
  // end.
  if (argb.size() != pixels) throw std::invalid_argument("EncodePngArgb: wrong number of pixels");
  std::vector<unsigned char> raw;
  raw.reserve((static_cast<std::size_t>(width) * 4 + 1) * height);
  for (std::size_t i = 0; i < pixels; ++i) {
    // A new row begins at each multiple of the width: at width 3, before pixels 0, 3 and 6.
    if (i % static_cast<std::size_t>(width) == 0) raw.push_back(0);  // filter: none
    const std::uint32_t p = argb[i];
    // Alpha moves from the top byte to the end: 0x80FF0000 is written as FF 00 00 80.
    raw.insert(raw.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                           static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
  }
  return Encode(width, height, 6, raw);
}

void WritePng(const Surface& surface, const std::string& path) {
  // Encoded before the file is opened, so an empty surface throws without truncating an existing
  // file.
  std::vector<unsigned char> png = EncodePng(surface);
  // C stdio rather than a stream: it keeps the locale machinery out of every program.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing flushes what is still buffered, so a full disk may show up only here. The file is
  // closed after a short write too.
  if (file && std::fclose(file) != 0) ok = false;
  if (!ok) throw std::runtime_error("Cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace sys
