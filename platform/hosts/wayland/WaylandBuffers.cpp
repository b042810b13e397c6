#include "WaylandBuffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sys::wayland {

namespace {

const wl_buffer_listener kBufferListener = {
    [](void* data, wl_buffer* buffer) {
      (void)buffer;
      ShmBuffer& b = *static_cast<ShmBuffer*>(data);
      b.busy = false;
      ++*b.releases;
    },
};

}  // namespace

BufferSet::~BufferSet() {
  for (auto& b : buffers_)
    if (b) Destroy(*b);
  for (auto& b : retired_) Destroy(*b);
}

void BufferSet::Destroy(ShmBuffer& b) {
  if (b.buffer) wl_buffer_destroy(b.buffer);
  if (b.pixels) munmap(b.pixels, b.bytes);
  b.buffer = nullptr;
  b.pixels = nullptr;
}

std::unique_ptr<ShmBuffer> BufferSet::Make(Size size, std::size_t slot, std::string& error) {
  const int stride = size.cx * 4;
  const std::size_t bytes = static_cast<std::size_t>(stride) * size.cy;
  if (size.cx <= 0 || size.cy <= 0 || size.cx > 32767 || size.cy > 32767) {
    error = "no buffer can be " + std::to_string(size.cx) + " x " + std::to_string(size.cy);
    return nullptr;
  }
  const int fd = memfd_create("classic-surface", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    error = std::string("memfd_create: ") + std::strerror(errno);
    return nullptr;
  }
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    error = std::string("cannot size a buffer: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    error = std::string("cannot map a buffer: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  // The compositor may trust the size no further than a seal says.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(bytes));
  auto b = std::make_unique<ShmBuffer>();
  b->buffer = wl_shm_pool_create_buffer(pool, 0, size.cx, size.cy, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory; the pool and the descriptor are no longer needed.
  wl_shm_pool_destroy(pool);
  close(fd);
  b->pixels = static_cast<std::uint32_t*>(memory);
  b->size = size;
  b->bytes = bytes;
  b->slot = slot;
  b->releases = &releases_;
  wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
  return b;
}

ShmBuffer* BufferSet::Acquire(Size size, std::string& error) {
  std::erase_if(retired_, [this](std::unique_ptr<ShmBuffer>& b) {
    if (b->busy) return false;
    Destroy(*b);
    return true;
  });
  if (size != size_) {
    size_ = size;
    for (auto& b : buffers_) {
      if (!b) continue;
      if (b->busy) {
        retired_.push_back(std::move(b));
      } else {
        Destroy(*b);
        b.reset();
      }
    }
  }
  for (auto& b : buffers_)
    if (b && !b->busy) return b.get();
  if (buffers_.size() < kMaxBuffers) buffers_.resize(kMaxBuffers);
  for (std::size_t slot = 0; slot < buffers_.size(); ++slot) {
    if (buffers_[slot]) continue;
    buffers_[slot] = Make(size, slot, error);
    if (!buffers_[slot]) return nullptr;
    damage_.Reset(slot, size);
    return buffers_[slot].get();
  }
  return nullptr;
}

}  // namespace sys::wayland
