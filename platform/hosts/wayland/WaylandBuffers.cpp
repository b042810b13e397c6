/*
 * Supplies shared-memory buffers for a surface, each a block of memory with one or more
 * wl_buffers, its views, laid over it. Acquire takes an idle buffer whose capacity serves the size
 * and sets a view on it, or makes a new buffer for the slot. MarkBusy flags the current view, and
 * the compositor's release event clears that flag and raises the shared release count. Views of
 * one buffer share their pixels, so it is reused only when none of them is busy.
 */
#include "WaylandBuffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "SurfaceCapacity.h"

namespace sys::wayland {

namespace {

const wl_buffer_listener kBufferListener = {
    [](void* data, wl_buffer* buffer) {
      (void)buffer;
      BufferView& v = *static_cast<BufferView*>(data);
      v.busy = false;
      ++*v.releases;
    },
};

constexpr int kMaxSide = 32767;

}  // namespace

bool ShmBuffer::Busy() const {
  return std::any_of(views.begin(), views.end(),
                     [](const std::unique_ptr<BufferView>& v) { return v->busy; });
}

BufferSet::~BufferSet() {
  for (auto& b : buffers_)
    if (b) Destroy(*b);
  for (auto& b : retired_) Destroy(*b);
}

void BufferSet::Destroy(ShmBuffer& b) {
  // The wl_buffers go before the BufferViews are freed, because their listener holds the views'
  // addresses.
  for (auto& v : b.views) wl_buffer_destroy(v->buffer);
  b.views.clear();
  b.buffer = nullptr;
  if (b.pool) wl_shm_pool_destroy(b.pool);
  b.pool = nullptr;
  if (b.pixels) munmap(b.pixels, b.bytes);
  b.pixels = nullptr;
}

void BufferSet::DropIdleViews(ShmBuffer& b) {
  std::erase_if(b.views, [&b](const std::unique_ptr<BufferView>& v) {
    // A busy view has to live until its release event, which writes to it; the current one stays
    // so that View can return it again.
    if (v->busy || v->buffer == b.buffer) return false;
    wl_buffer_destroy(v->buffer);
    return true;
  });
}

std::unique_ptr<ShmBuffer> BufferSet::Make(Size capacity, std::size_t slot, std::string& error) {
  if (capacity.cx <= 0 || capacity.cy <= 0 || capacity.cx > kMaxSide || capacity.cy > kMaxSide) {
    error = "no buffer can be " + std::to_string(capacity.cx) + " x " + std::to_string(capacity.cy);
    return nullptr;
  }
  const std::size_t bytes = static_cast<std::size_t>(capacity.cx) * 4 * capacity.cy;
  // Sealing has to be allowed at creation, or the F_ADD_SEALS below would be refused.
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
  // MAP_POPULATE brings the pages in now instead of one fault at a time during the first paint.
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (memory == MAP_FAILED) {
    error = std::string("cannot map a buffer: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  // The compositor may trust the size no further than a seal says.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  auto b = std::make_unique<ShmBuffer>();
  // The pool stays, to make buffers of other sizes over the same memory; the descriptor does not.
  b->pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(bytes));
  // Closing is fine here: the mapping keeps the memory, and libwayland duplicates a descriptor
  // when it queues the request.
  close(fd);
  b->pixels = static_cast<std::uint32_t*>(memory);
  b->bytes = bytes;
  b->capacity = capacity;
  b->stride = capacity.cx;
  b->slot = slot;
  return b;
}

bool BufferSet::View(ShmBuffer& b, Size size, std::string& error) {
  if (b.buffer && b.size == size) return true;
  if (size.cx <= 0 || size.cy <= 0 || size.cx > b.capacity.cx || size.cy > b.capacity.cy) {
    error = "no buffer can be " + std::to_string(size.cx) + " x " + std::to_string(size.cy);
    return false;
  }
  auto v = std::make_unique<BufferView>();
  // Rows step by the capacity's width, not the view's: 640 pixels wide over a capacity of 800
  // still steps 3200 bytes, so pixels keep their place when the size changes.
  v->buffer =
      wl_shm_pool_create_buffer(b.pool, 0, size.cx, size.cy, b.stride * 4, WL_SHM_FORMAT_XRGB8888);
  v->releases = &releases_;
  // The view's address stays valid as b.views grows, since the container holds pointers to the
  // views.
  wl_buffer_add_listener(v->buffer, &kBufferListener, v.get());
  b.buffer = v->buffer;
  b.size = size;
  b.views.push_back(std::move(v));
  // Runs after b.buffer has moved on, so the view just replaced is dropped here if idle.
  DropIdleViews(b);
  return true;
}

void BufferSet::MarkBusy(ShmBuffer& buffer) {
  for (auto& v : buffer.views)
    if (v->buffer == buffer.buffer) v->busy = true;
}

ShmBuffer* BufferSet::Acquire(Size size, Size limit, std::string& error) {
  // Destroy unmaps the memory, so a retired buffer waits until its last busy view is released.
  std::erase_if(retired_, [](std::unique_ptr<ShmBuffer>& b) {
    if (b->Busy()) return false;
    Destroy(*b);
    return true;
  });
  if (buffers_.size() < kMaxBuffers) buffers_.resize(kMaxBuffers);
  ShmBuffer* free = nullptr;
  for (auto& b : buffers_) {
    if (!b) continue;
    DropIdleViews(*b);
    if (!free && !b->Busy()) free = b.get();
  }
  if (free && CapacityServes(free->capacity, size)) {
    // The same memory at another size: its pixels stay where they were, and so does what the
    // damage says of them.
    return View(*free, size, error) ? free : nullptr;
  }
  std::size_t slot = buffers_.size();
  if (free) {
    slot = free->slot;
  } else {
    for (std::size_t i = 0; i < buffers_.size() && slot == buffers_.size(); ++i)
      if (!buffers_[i]) slot = i;
    if (slot == buffers_.size()) return nullptr;  // all busy: a release brings the next try
  }
  // A limit below the wanted size is raised to it: 800 wanted with a limit of 600 gives 800.
  const Size capacity = CapacityToGrow(
      size, {std::clamp(limit.cx, size.cx, kMaxSide), std::clamp(limit.cy, size.cy, kMaxSide)});
  std::unique_ptr<ShmBuffer> made = Make(capacity, slot, error);
  // Room to grow is a convenience: if the larger buffer fails, its error is cleared and the bare
  // size tried.
  if (!made && capacity != size) {
    error.clear();
    made = Make(size, slot, error);
  }
  if (!made || !View(*made, size, error)) {
    if (made) Destroy(*made);
    return nullptr;
  }
  // The old buffer goes only once the new one is ready, so a failure above leaves the slot as it
  // was.
  if (buffers_[slot]) {
    if (buffers_[slot]->Busy()) {
      retired_.push_back(std::move(buffers_[slot]));
    } else {
      Destroy(*buffers_[slot]);
    }
  }
  buffers_[slot] = std::move(made);
  // New memory carries none of the old pixels, so the slot's damage starts over; a mere change of
  // view keeps it.
  damage_.Reset(slot, buffers_[slot]->capacity);
  return buffers_[slot].get();
}

}  // namespace sys::wayland
