/*
 * Serves small file reads from a fixed set of blocks shared by all files, told apart by file id
 * and block index. Read splits a request at block borders and copies from what Fetch returns;
 * Fetch finds the block or loads it over the least recently used one. A counter raised on every
 * Fetch orders the uses.
 */
#include "FileBlockCache.h"

#include <algorithm>
#include <cstring>

namespace sys {

const FileBlockCache::Block& FileBlockCache::Fetch(std::uint64_t fileId, std::uint64_t fileSize,
                                                   BlockSource& source, std::uint64_t index) {
  ++clock_;
  Block* victim = &blocks_[0];
  for (Block& b : blocks_) {
    if (b.used && b.fileId == fileId && b.index == index) {
      b.lastUse = clock_;
      return b;
    }
    // An unused block beats any used one; otherwise the oldest use loses. With last uses 7, 3 and
    // 5, the second is replaced.
    if (!b.used || (victim->used && b.lastUse < victim->lastUse)) victim = &b;
  }
  // The buffer is allocated at the block's first use and then reused for whatever it holds next.
  if (!victim->bytes) victim->bytes = std::make_unique<unsigned char[]>(kBlockSize);
  const std::uint64_t start = index * kBlockSize;
  // The file's last block is usually shorter. `start` must lie below fileSize, or the subtraction
  // would wrap; Read's bounds ensure it.
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, fileSize - start));
  victim->fileId = fileId;
  victim->index = index;
  victim->length = source.ReadAt(start, victim->bytes.get(), wanted);
  victim->lastUse = clock_;
  victim->used = true;
  return *victim;
}

std::size_t FileBlockCache::Read(std::uint64_t fileId, std::uint64_t fileSize, BlockSource& source,
                                 std::uint64_t offset, unsigned char* out, std::size_t count) {
  if (offset >= fileSize) return 0;
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, fileSize - offset));
  // A request of a full block or more goes straight to the source and displaces no cached blocks.
  if (count >= kBlockSize) return source.ReadAt(offset, out, count);
  std::size_t done = 0;
  while (done < count) {
    const std::uint64_t at = offset + done;
    const Block& block = Fetch(fileId, fileSize, source, at / kBlockSize);
    const std::size_t within = static_cast<std::size_t>(at % kBlockSize);
    if (within >= block.length) break;  // the file read short here
    // Reading 30 bytes from 10 before a block's end takes 10 here and the other 20 from the next
    // block.
    const std::size_t n = std::min(count - done, block.length - within);
    std::memcpy(out + done, block.bytes.get() + within, n);
    done += n;
  }
  return done;
}

void FileBlockCache::Forget(std::uint64_t fileId) {
  // Only the mark is cleared: the buffer stays for reuse, and Fetch picks such blocks first.
  for (Block& b : blocks_)
    if (b.used && b.fileId == fileId) b.used = false;
}

}  // namespace sys
