#pragma once
// A few recently read blocks of font files, shared by every face one font engine has open.
// FreeType reads a face in many small pieces (a table directory entry, a glyph's offset, its
// outline): one read of the block around each piece serves the pieces after it, which saves most
// of the system calls while only a few kilobytes stay resident.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace sys {

// Where the blocks come from: reads up to `count` bytes at `offset`, returns how many it read
// (fewer at the end of the file or on an error).
class BlockSource {
 public:
  virtual std::size_t ReadAt(std::uint64_t offset, unsigned char* out, std::size_t count) = 0;

 protected:
  ~BlockSource() = default;
};

class FileBlockCache {
 public:
  static constexpr std::size_t kBlockSize = 4096;
  static constexpr std::size_t kBlocks = 8;

  // Copies `count` bytes at `offset` of the file `fileId` (of `fileSize` bytes) into `out` and
  // returns how many it copied: fewer past the end of the file or when `source` reads short.
  // Pieces of a block or more are read straight into `out`.
  std::size_t Read(std::uint64_t fileId, std::uint64_t fileSize, BlockSource& source,
                   std::uint64_t offset, unsigned char* out, std::size_t count);
  // Drops the blocks of a file that is closed, so that its id may be used again.
  void Forget(std::uint64_t fileId);

 private:
  struct Block {
    std::uint64_t fileId = 0;
    std::uint64_t index = 0;
    std::size_t length = 0;  // bytes held; fewer than kBlockSize at the file's end
    std::uint64_t lastUse = 0;
    bool used = false;
    std::unique_ptr<unsigned char[]> bytes;
  };
  const Block& Fetch(std::uint64_t fileId, std::uint64_t fileSize, BlockSource& source,
                     std::uint64_t index);

  std::array<Block, kBlocks> blocks_;
  std::uint64_t clock_ = 0;
};

}  // namespace sys
