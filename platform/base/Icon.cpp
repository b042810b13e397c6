/*
 * Turns the bytes of an icon file into square ARGB pictures. ReadDirectory checks the header and
 * the bounds of each listed image before any is decoded, so one bad entry rejects the whole file,
 * even if another image was wanted. Decode then reads one entry: ReadIconDib supplies the colour
 * bitmap and the place where it ends, and the one-bit mask is read from there. Failures of the
 * bitmap reader are passed on as IconError.
 */
#include "Icon.h"

#include <algorithm>
#include <string>

namespace sys {
namespace {

constexpr std::size_t kDirHeaderSize = 6;
constexpr std::size_t kDirEntrySize = 16;
constexpr int kPreferredSize = 32;

[[noreturn]] void Fail(const std::string& what) {
  throw IconError("Icon image is not valid: " + what);
}

// Little-endian and without a bounds check: the caller makes sure that both bytes exist.
std::uint32_t U16(std::span<const unsigned char> d, std::size_t at) {
  return d[at] | (d[at + 1] << 8);
}
std::uint32_t U32(std::span<const unsigned char> d, std::size_t at) {
  return U16(d, at) | (U16(d, at + 2) << 16);
}

// Offsets count from the start of the file. Once ReadDirectory has returned, offset and size
// describe a range inside it.
struct Entry {
  int width;  // as the directory says; 0 there means 256
  int height;
  std::size_t offset;
  std::size_t size;
};

std::vector<Entry> ReadDirectory(std::span<const unsigned char> file) {
  if (file.size() < kDirHeaderSize) Fail("truncated (directory)");
  // Type 2 passes this test so that a cursor gets its own message below.
  if (U16(file, 0) != 0 || (U16(file, 2) != 1 && U16(file, 2) != 2)) Fail("not an icon file");
  if (U16(file, 2) == 2) Fail("a cursor, not an icon");
  std::size_t count = U16(file, 4);
  if (count == 0) Fail("no images");
  // Three images, for example, need 6 + 3 * 16 = 54 bytes.
  if (file.size() < kDirHeaderSize + count * kDirEntrySize) Fail("truncated (directory)");
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t e = kDirHeaderSize + i * kDirEntrySize;
    // The file stores the size at byte 8 and the offset at byte 12, the reverse of the order of
    // the fields in Entry.
    Entry entry{file[e] == 0 ? 256 : file[e], file[e + 1] == 0 ? 256 : file[e + 1],
                U32(file, e + 12), U32(file, e + 8)};
    // The offset is tested first, so the subtraction cannot wrap; adding offset and size instead
    // could overflow where std::size_t has 32 bits.
    if (entry.offset > file.size() || entry.size > file.size() - entry.offset)
      Fail("image data beyond the end of the file");
    entries.push_back(entry);
  }
  return entries;
}

IconImage Decode(std::span<const unsigned char> file, const Entry& entry) {
  std::span<const unsigned char> data = file.subspan(entry.offset, entry.size);
  static constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G'};
  if (data.size() >= 4 && std::equal(data.begin(), data.begin() + 4, kPngSignature))
    Fail("images stored as PNG are not supported");

  IconDib dib;
  try {
    dib = ReadIconDib(data);
  } catch (const BmpError& e) {
    // Keeps the message but changes the type, so that a caller catching IconError sees bitmap
    // errors too.
    throw IconError(e.what());
  }
  const Surface& colours = dib.bitmap.pixels;
  int size = colours.Width();
  if (colours.Height() != size) Fail("image is not square");
  if (size != entry.width || size != entry.height) Fail("image size differs from the directory");

  // One bit a pixel, each row padded to a multiple of four bytes: 32 pixels take 4 bytes, 48
  // pixels take 8.
  std::size_t maskStride = (static_cast<std::size_t>(size) + 31) / 32 * 4;
  std::size_t maskAt = dib.pixelsEnd;
  // Checked once for the whole mask, which lets the loop below index `data` without further tests.
  if (maskAt > data.size() || maskStride * size > data.size() - maskAt) Fail("truncated (mask)");

  IconImage icon;
  icon.size = size;
  icon.argb.resize(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    // The mask, like the colour rows, is stored bottom-up.
    std::size_t maskRow = maskAt + static_cast<std::size_t>(size - 1 - y) * maskStride;
    for (int x = 0; x < size; ++x) {
      // The leftmost pixel is the highest bit of its byte: x = 10 reads bit 5 of byte 1.
      bool transparent = (data[maskRow + x / 8] >> (7 - x % 8)) & 1;
      icon.argb[static_cast<std::size_t>(y) * size + x] =
          transparent ? 0 : 0xFF000000u | colours.Pixel(x, y);
    }
  }
  return icon;
}

}  // namespace

IconImage ReadIco(std::span<const unsigned char> file) {
  const std::vector<Entry> entries = ReadDirectory(file);
  const auto preferred = std::find_if(entries.begin(), entries.end(), [](const Entry& e) {
    return e.width == kPreferredSize && e.height == kPreferredSize;
  });
  // The first 32 x 32 entry wins if there are several. front() is valid because ReadDirectory
  // throws when the file lists no images.
  return Decode(file, preferred != entries.end() ? *preferred : entries.front());
}

std::vector<IconImage> ReadIcoImages(std::span<const unsigned char> file) {
  std::vector<IconImage> images;
  for (const Entry& entry : ReadDirectory(file)) images.push_back(Decode(file, entry));
  return images;
}

}  // namespace sys
