#pragma once
// A window's wl_shm buffers in the 32-bit format the surfaces draw (XRGB8888). Each slot is
// memory of its own from memfd_create, with spare capacity as a window surface has, so that a
// resize within it needs no new memory: a new wl_buffer of the new size views the same pixels,
// rows as far apart as before, and what they show stays where it was. Memory the compositor may
// still read (a wl_buffer attached and not yet released, of any size) is never handed out for
// drawing.
#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BufferDamage.h"
#include "Geometry.h"

namespace sys::wayland {

struct BufferView;

struct ShmBuffer {
  wl_buffer* buffer = nullptr;  // of `size`, the one to attach
  std::uint32_t* pixels = nullptr;
  Size size;
  int stride = 0;  // pixels from one row to the next
  Size capacity;   // stride x rows
  std::size_t slot = 0;

  wl_shm_pool* pool = nullptr;
  std::size_t bytes = 0;
  // Every wl_buffer made of this memory that is not yet destroyed, the current one among them.
  std::vector<std::unique_ptr<BufferView>> views;
  bool Busy() const;
};

// A wl_buffer over a slot's memory.
struct BufferView {
  wl_buffer* buffer = nullptr;
  bool busy = false;  // attached: the compositor may read it until it releases it
  std::uint64_t* releases = nullptr;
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

  // A free buffer of `size`, its memory made or grown (to no more than `limit` where it can
  // spare capacity) if none holds it; nullptr while all are busy, or with the reason in `error`
  // when no memory can be had.
  ShmBuffer* Acquire(Size size, Size limit, std::string& error);
  ShmBuffer* Acquire(Size size, std::string& error) { return Acquire(size, size, error); }
  // `buffer` is to be attached with `damage`: what must be drawn into it first.
  Region Prepare(ShmBuffer& buffer, const Region& damage) {
    return damage_.Prepare(buffer.slot, damage);
  }
  void MarkBusy(ShmBuffer& buffer);

 private:
  std::unique_ptr<ShmBuffer> Make(Size capacity, std::size_t slot, std::string& error);
  bool View(ShmBuffer& b, Size size, std::string& error);
  static void Destroy(ShmBuffer& b);
  // Destroys the wl_buffers of `b` that are neither current nor held.
  static void DropIdleViews(ShmBuffer& b);

  wl_shm* shm_;
  std::uint64_t& releases_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;  // by slot; null where none
  // Memory given up while the compositor still held a buffer of it.
  std::vector<std::unique_ptr<ShmBuffer>> retired_;
  BufferDamage damage_;
};

}  // namespace sys::wayland
