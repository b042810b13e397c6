#pragma once
// Lowers the process's address-space limit (RLIMIT_AS) for a test's span to what the process
// maps now plus `headroom`, so that memory beyond it cannot be had: a size that is not bounded
// then fails at once instead of taking the machine's memory, and a test can see what a program
// does when its memory runs out. AddressSanitizer reserves terabytes of address space for its
// shadow and cannot work under such a limit: in that build nothing is limited.
#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace testing_support {

class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::size_t headroom) {
#if !defined(__SANITIZE_ADDRESS__)
    const std::size_t mapped = MappedBytes();
    if (mapped == 0 || getrlimit(RLIMIT_AS, &saved_) != 0) return;
    rlimit lowered = saved_;
    lowered.rlim_cur = mapped + headroom;
    if (saved_.rlim_cur != RLIM_INFINITY && saved_.rlim_cur <= lowered.rlim_cur) return;
    active_ = setrlimit(RLIMIT_AS, &lowered) == 0;
#else
    (void)headroom;
#endif
  }
  ~AddressSpaceLimit() {
    if (active_) setrlimit(RLIMIT_AS, &saved_);
  }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

  bool Active() const {
    return active_;
  }

  static constexpr std::size_t kMiB = std::size_t{1} << 20;

 private:
  // VmSize of /proc/self/status: every mapping of the process.
  static std::size_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
      if (key == "VmSize:") {
        std::size_t kib = 0;
        status >> kib;
        return kib * 1024;
      }
      status.ignore(1 << 12, '\n');
    }
    return 0;
  }

  rlimit saved_{};
  bool active_ = false;
};

}  // namespace testing_support
