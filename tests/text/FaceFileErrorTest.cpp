// A face file that cannot be opened is named in the error together with the system's reason, so
// that the user sees what to mend: a file gone, or a process out of descriptors.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "FontFile.h"

namespace {

// Lowers the soft limit of open descriptors to those open now, so that the next open fails.
class NoSpareDescriptors {
 public:
  NoSpareDescriptors() {
    const int lowestFree = dup(0);
    if (lowestFree < 0 || getrlimit(RLIMIT_NOFILE, &saved_) != 0) return;
    close(lowestFree);
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
    active_ = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
  }
  ~NoSpareDescriptors() {
    if (active_) setrlimit(RLIMIT_NOFILE, &saved_);
  }
  NoSpareDescriptors(const NoSpareDescriptors&) = delete;
  NoSpareDescriptors& operator=(const NoSpareDescriptors&) = delete;
  bool Active() const { return active_; }

 private:
  rlimit saved_{};
  bool active_ = false;
};

std::string OpenError(const std::string& path) {
  sys::FileBlockCache blocks;
  try {
    sys::OpenFaceFile(nullptr, path, 0, blocks);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "opened";
}

TEST(FaceFileError, NamesTheFileAndTheSystemsReason) {
  const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  EXPECT_EQ(OpenError("/nonexistent/Face.ttf"),
            "FreeType: cannot open /nonexistent/Face.ttf: No such file or directory");
  if (access(face.c_str(), R_OK) != 0) GTEST_SKIP() << face << " is missing";
  const NoSpareDescriptors limit;
  ASSERT_TRUE(limit.Active());
  EXPECT_EQ(OpenError(face), "FreeType: cannot open " + face + ": Too many open files");
}

}  // namespace
