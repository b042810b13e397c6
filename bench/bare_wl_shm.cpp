// The floor of the Wayland benchmarks: the least a Wayland program can do to show a window, as
// bare_xcb is on X11. One xdg_toplevel of ArrowPair's client size and caption, one frame of the
// form colour in a wl_shm buffer, attached and committed once after the first configure; then it
// sleeps in the event loop until the compositor asks it to close. It draws no frame of its own
// and uses nothing of the C++ library, so that it loads only libc and libwayland-client.
// With --tick it is also the floor of a clock: once a second, on deadlines a second apart, it
// repaints a digit's rectangle in the buffer the compositor is not holding and commits that
// rectangle alone.
#include <poll.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr std::int32_t kWidth = 362, kHeight = 185;
constexpr char kCaption[] = "Использование компонента ArrowPair";
constexpr std::uint32_t kFace = 0xFF000000u | (212u << 16) | (208u << 8) | 200u;  // XRGB8888

// A digit's place in DeskClock's window, and how large it is.
constexpr std::int32_t kDigitX = 312, kDigitY = 73, kDigitWidth = 45, kDigitHeight = 67;

struct Frame {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  bool busy = false;  // attached and not yet released
};

struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool tick = false;
  Frame frames[2];
  unsigned ticks = 0;
  bool presented = false;
  bool closed = false;
  bool failed = false;
};

int Fail(const char* what) {
  std::fprintf(stderr, "bare_wl_shm: %s\n", what);
  return 1;
}

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* client = static_cast<Client*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    client->compositor = static_cast<wl_compositor*>(
        wl_registry_bind(registry, name, &wl_compositor_interface, version < 4 ? version : 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    client->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    client->wmBase =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnPing(void*, xdg_wm_base* wmBase, std::uint32_t serial) {
  xdg_wm_base_pong(wmBase, serial);
}

const xdg_wm_base_listener kWmBaseListener = {OnPing};

// The buffer of the one frame: XRGB8888 in an anonymous shared file, the form colour everywhere.
// `keep` receives the mapping, for a client that draws into it again.
wl_buffer* MakeFrame(wl_shm* shm, std::uint32_t** keep = nullptr) {
  const std::int32_t stride = kWidth * 4;
  const std::size_t bytes = std::size_t(stride) * kHeight;
  int fd = memfd_create("bare_wl_shm", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, off_t(bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  auto* pixels = static_cast<std::uint32_t*>(map);
  for (std::size_t i = 0; i < bytes / 4; ++i) pixels[i] = kFace;
  if (keep) {
    *keep = pixels;
  } else {
    munmap(map, bytes);
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, std::int32_t(bytes));
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// The first configure is answered with the one frame; later ones (a resize asked for) are only
// acknowledged: the window keeps its size, as bare_xcb's does.
void OnSurfaceConfigure(void* data, xdg_surface* xdgSurface, std::uint32_t serial) {
  auto* client = static_cast<Client*>(data);
  xdg_surface_ack_configure(xdgSurface, serial);
  if (client->presented) {
    wl_surface_commit(client->surface);
    return;
  }
  client->buffer = MakeFrame(client->shm);
  if (client->buffer == nullptr) {
    client->failed = true;
    return;
  }
  wl_surface_attach(client->surface, client->buffer, 0, 0);
  wl_surface_damage_buffer(client->surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(client->surface);
  client->presented = true;
}

const xdg_surface_listener kSurfaceListener = {OnSurfaceConfigure};

void OnRelease(void* data, wl_buffer*) {
  static_cast<Frame*>(data)->busy = false;
}

const wl_buffer_listener kBufferListener = {OnRelease};

// One tick of the clock floor: the digit's rectangle in a colour of its own, in a free buffer.
void Tick(Client& client) {
  if (!client.frames[0].buffer) {
    for (Frame& f : client.frames) {
      f.buffer = MakeFrame(client.shm, &f.pixels);
      if (!f.buffer) {
        client.failed = true;
        return;
      }
      wl_buffer_add_listener(f.buffer, &kBufferListener, &f);
    }
  }
  Frame* frame = nullptr;
  for (Frame& f : client.frames)
    if (!f.busy) frame = &f;
  if (!frame) return;  // both held: this tick is skipped, as a late one would be
  ++client.ticks;
  const std::uint32_t colour = (client.ticks & 1) ? 0xFF000000u : kFace;
  for (std::int32_t y = kDigitY; y < kDigitY + kDigitHeight; ++y)
    for (std::int32_t x = kDigitX; x < kDigitX + kDigitWidth; ++x)
      frame->pixels[y * kWidth + x] = colour;
  wl_surface_attach(client.surface, frame->buffer, 0, 0);
  wl_surface_damage_buffer(client.surface, kDigitX, kDigitY, kDigitWidth, kDigitHeight);
  wl_surface_commit(client.surface);
  frame->busy = true;
}

std::int64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void OnToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}

void OnToplevelClose(void* data, xdg_toplevel*) {
  static_cast<Client*>(data)->closed = true;
}

// Sent only from versions 4 and 5 of xdg_wm_base on, which this client does not bind.
void OnToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

const xdg_toplevel_listener kToplevelListener = {OnToplevelConfigure, OnToplevelClose,
                                                 OnToplevelBounds, OnToplevelCapabilities};

// The event loop: dispatches until the window is closed or the connection fails; with --tick,
// wakes on deadlines a second apart.
bool Loop(wl_display* display, Client& client) {
  std::int64_t due = NowMs() + 1000;
  while (!client.closed && !client.failed) {
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(display);
      return false;
    }
    pollfd fd = {wl_display_get_fd(display), POLLIN, 0};
    int wait = -1;
    if (client.tick && client.presented) {
      const std::int64_t left = due - NowMs();
      wait = left > 0 ? int(left) : 0;
    }
    const int ready = poll(&fd, 1, wait);
    if (ready < 0) {
      wl_display_cancel_read(display);
      if (errno == EINTR) continue;
      return false;
    }
    if (ready == 0) {
      wl_display_cancel_read(display);
      Tick(client);
      due += 1000;
      continue;
    }
    if (wl_display_read_events(display) < 0) return false;
    if (wl_display_dispatch_pending(display) < 0) return false;
  }
  return true;
}

int Run(wl_display* display, bool tick) {
  Client client;
  client.tick = tick;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &client);
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor did not answer");
  if (client.compositor == nullptr || client.shm == nullptr || client.wmBase == nullptr) {
    return Fail("the compositor lacks wl_compositor, wl_shm or xdg_wm_base");
  }
  xdg_wm_base_add_listener(client.wmBase, &kWmBaseListener, nullptr);

  client.surface = wl_compositor_create_surface(client.compositor);
  xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(client.wmBase, client.surface);
  xdg_surface_add_listener(xdgSurface, &kSurfaceListener, &client);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
  xdg_toplevel_add_listener(toplevel, &kToplevelListener, &client);
  xdg_toplevel_set_title(toplevel, kCaption);
  xdg_toplevel_set_app_id(toplevel, "bare_wl_shm");
  // The initial commit, with no buffer: the compositor answers with the first configure.
  wl_surface_commit(client.surface);

  const bool ok = Loop(display, client);
  int status = 0;
  if (client.failed) {
    status = Fail("cannot make a shared-memory buffer");
  } else if (!ok) {
    status = Fail("the connection to the compositor was lost");
  }
  xdg_toplevel_destroy(toplevel);
  xdg_surface_destroy(xdgSurface);
  if (client.buffer != nullptr) wl_buffer_destroy(client.buffer);
  for (Frame& f : client.frames)
    if (f.buffer) wl_buffer_destroy(f.buffer);
  wl_surface_destroy(client.surface);
  xdg_wm_base_destroy(client.wmBase);
  wl_shm_destroy(client.shm);
  wl_compositor_destroy(client.compositor);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const bool tick = argc == 2 && std::strcmp(argv[1], "--tick") == 0;
  if (argc != 1 && !tick) {
    std::fprintf(stderr, "usage: bare_wl_shm [--tick]\n");
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return Fail("cannot connect to the Wayland compositor");
  const int status = Run(display, tick);
  wl_display_disconnect(display);
  return status;
}
