// The block cache under the font files' reads: every read gives exactly the bytes of the file,
// whatever blocks it spans or which were evicted, with far fewer reads of the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "FileBlockCache.h"

namespace {

using sys::FileBlockCache;
constexpr std::size_t kBlock = FileBlockCache::kBlockSize;

// A file in memory that counts how often it is read; with `shortAfter` it reads nothing past
// that offset, as a file truncated under its reader does.
class MemoryFile final : public sys::BlockSource {
 public:
  explicit MemoryFile(std::size_t size, unsigned seed = 1) : bytes_(size) {
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes_) {
      x = x * 1664525u + 1013904223u;
      b = static_cast<unsigned char>(x >> 24);
    }
  }
  std::size_t ReadAt(std::uint64_t offset, unsigned char* out, std::size_t count) override {
    ++reads;
    const std::uint64_t end = std::min<std::uint64_t>(bytes_.size(), shortAfter);
    if (offset >= end) return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, end - offset));
    std::memcpy(out, bytes_.data() + offset, n);
    return n;
  }
  // What a read of [offset, offset + count) should give.
  std::vector<unsigned char> Expected(std::uint64_t offset, std::size_t count) const {
    const std::uint64_t end = std::min<std::uint64_t>(bytes_.size(), shortAfter);
    if (offset >= end) return {};
    const std::uint64_t stop = std::min<std::uint64_t>(end, offset + count);
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes_.begin() + static_cast<std::ptrdiff_t>(stop)};
  }
  std::uint64_t Size() const { return bytes_.size(); }

  int reads = 0;
  std::uint64_t shortAfter = UINT64_MAX;

 private:
  std::vector<unsigned char> bytes_;
};

std::vector<unsigned char> ReadThrough(FileBlockCache& cache, std::uint64_t id, MemoryFile& file,
                                       std::uint64_t offset, std::size_t count) {
  std::vector<unsigned char> out(count, 0xEE);
  const std::size_t n = cache.Read(id, file.Size(), file, offset, out.data(), count);
  out.resize(n);
  return out;
}

TEST(FileBlockCache, EveryReadGivesTheFilesBytes) {
  const std::size_t size = 5 * kBlock + 123;
  struct Case {
    const char* what;
    std::uint64_t offset;
    std::size_t count;
  };
  const Case cases[] = {
      {"inside the first block", 10, 16},
      {"a whole small table at the start", 0, 12},
      {"ending on a block's last byte", kBlock - 4, 4},
      {"across two blocks", kBlock - 3, 10},
      {"across three blocks", kBlock - 1, kBlock - 1 + 2},
      {"a block or more, read straight", 2 * kBlock + 5, kBlock},
      {"larger than a block", 7, 3 * kBlock},
      {"the short last block", 5 * kBlock + 100, 23},
      {"past the end, cut at it", 5 * kBlock + 100, 500},
      {"large, past the end", 4 * kBlock, 4 * kBlock},
      {"at the end", size, 8},
      {"beyond the end", size + 9000, 8},
      {"nothing", 77, 0},
  };
  MemoryFile file(size);
  FileBlockCache cache;
  // Twice: the second pass is served from blocks left by the first, or reloaded after eviction.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", pass " + std::to_string(pass));
      EXPECT_EQ(ReadThrough(cache, 1, file, c.offset, c.count), file.Expected(c.offset, c.count));
    }
  }
}

TEST(FileBlockCache, SmallReadsOfABlockReadTheFileOnce) {
  MemoryFile file(3 * kBlock);
  FileBlockCache cache;
  for (std::uint64_t at = kBlock; at + 16 <= 2 * kBlock; at += 16)
    ASSERT_EQ(ReadThrough(cache, 1, file, at, 16), file.Expected(at, 16));
  EXPECT_EQ(file.reads, 1);
}

TEST(FileBlockCache, TheLeastRecentlyUsedBlockGoes) {
  MemoryFile file((FileBlockCache::kBlocks + 2) * kBlock);
  FileBlockCache cache;
  for (std::size_t b = 0; b < FileBlockCache::kBlocks; ++b)
    ReadThrough(cache, 1, file, b * kBlock, 8);
  ReadThrough(cache, 1, file, 0, 8);  // block 0 is the most recent now; block 1 the oldest
  ASSERT_EQ(file.reads, static_cast<int>(FileBlockCache::kBlocks));
  ReadThrough(cache, 1, file, FileBlockCache::kBlocks * kBlock, 8);  // evicts block 1
  EXPECT_EQ(file.reads, static_cast<int>(FileBlockCache::kBlocks) + 1);
  ReadThrough(cache, 1, file, 0, 8);
  EXPECT_EQ(file.reads, static_cast<int>(FileBlockCache::kBlocks) + 1) << "block 0 was kept";
  EXPECT_EQ(ReadThrough(cache, 1, file, kBlock + 3, 8), file.Expected(kBlock + 3, 8));
  EXPECT_EQ(file.reads, static_cast<int>(FileBlockCache::kBlocks) + 2) << "block 1 was read again";
}

TEST(FileBlockCache, FilesKeepTheirOwnBlocksAndAForgottenIdStartsAfresh) {
  MemoryFile first(2 * kBlock, 1);
  MemoryFile second(2 * kBlock, 2);
  FileBlockCache cache;
  EXPECT_EQ(ReadThrough(cache, 1, first, 100, 32), first.Expected(100, 32));
  EXPECT_EQ(ReadThrough(cache, 2, second, 100, 32), second.Expected(100, 32));
  EXPECT_EQ(ReadThrough(cache, 1, first, 200, 32), first.Expected(200, 32));
  EXPECT_EQ(first.reads, 1);
  // A closed file's id taken by another file must not show the old file's bytes.
  cache.Forget(1);
  EXPECT_EQ(ReadThrough(cache, 1, second, 200, 32), second.Expected(200, 32));
}

TEST(FileBlockCache, AFileThatReadsShortGivesWhatItHas) {
  MemoryFile file(3 * kBlock);
  file.shortAfter = kBlock + 50;  // truncated under the reader
  FileBlockCache cache;
  EXPECT_EQ(ReadThrough(cache, 1, file, kBlock + 40, 20), file.Expected(kBlock + 40, 20));
  EXPECT_EQ(ReadThrough(cache, 1, file, kBlock + 60, 20), file.Expected(kBlock + 60, 20));
  EXPECT_EQ(ReadThrough(cache, 1, file, 2 * kBlock + 1, 20).size(), 0u);
}

}  // namespace
