#pragma once
// A window's wl_shm buffers, each in memory of its own from memfd_create, in the 32-bit format
// the surfaces draw (XRGB8888). A buffer the compositor holds (attached, not yet released) is
// never handed out for drawing; a buffer of an old size goes once it comes back.
#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BufferDamage.h"
#include "Geometry.h"

namespace sys::wayland {

struct ShmBuffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  Size size;
  std::size_t bytes = 0;
  bool busy = false;  // attached: the compositor may read it until it releases it
  std::size_t slot = 0;
  std::uint64_t* releases = nullptr;  // counted on release
};

class BufferSet {
 public:
  // At most this many buffers at a time: one shown, one drawn. With both held the next commit
  // waits for a release, which comes once the compositor has taken the newer one.
  static constexpr std::size_t kMaxBuffers = 2;

  // Each release counts in `releases`.
  BufferSet(wl_shm* shm, std::uint64_t& releases) : shm_(shm), releases_(releases) {}
  ~BufferSet();
  BufferSet(const BufferSet&) = delete;
  BufferSet& operator=(const BufferSet&) = delete;

  // A free buffer of `size`, made if none is; nullptr while all are busy, or with the reason in
  // `error` when no memory can be had.
  ShmBuffer* Acquire(Size size, std::string& error);
  // `buffer` is to be attached with `damage`: what must be copied into it first.
  Region Prepare(ShmBuffer& buffer, const Region& damage) {
    return damage_.Prepare(buffer.slot, damage);
  }
  void MarkBusy(ShmBuffer& buffer) { buffer.busy = true; }

 private:
  static void OnRelease(void* data, wl_buffer* buffer);
  std::unique_ptr<ShmBuffer> Make(Size size, std::size_t slot, std::string& error);
  void Destroy(ShmBuffer& b);

  wl_shm* shm_;
  std::uint64_t& releases_;
  Size size_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;  // by slot; null where none
  // Buffers of an old size the compositor still holds.
  std::vector<std::unique_ptr<ShmBuffer>> retired_;
  BufferDamage damage_;
};

}  // namespace sys::wayland
