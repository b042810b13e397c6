// The real clock's local time follows the time zone: a zone file replaced between two readings,
// in place, by a new file, or through a retargeted symbolic link as distributions switch
// /etc/localtime (or one further down a chain of links), shows at the next reading. A zone file
// that is no regular file is never read: the time is then UTC, with one warning.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChildRun.h"
#include "PosixLocalTime.h"

namespace {

namespace fs = std::filesystem;

// 2026-03-01 12:00:00 UTC: 21:00 in Tokyo, 17:30 in Kolkata; neither keeps summer time.
constexpr timespec kNoonUtc{1772366400, 0};

const fs::path kZoneInfo = "/usr/share/zoneinfo";
const fs::path kTokyo = kZoneInfo / "Asia/Tokyo";
const fs::path kKolkata = kZoneInfo / "Asia/Kolkata";
const fs::path kUtc = kZoneInfo / "Etc/UTC";

class ZoneChange : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& zone : {kTokyo, kKolkata, kUtc})
      if (!fs::exists(zone)) GTEST_SKIP() << zone << " is missing (tools/setup installs tzdata)";
    std::string pattern = (fs::temp_directory_path() / "zone-change-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    saved_.emplace_back("TZ", Get("TZ"));
    saved_.emplace_back("TZDIR", Get("TZDIR"));
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  // Writes `zone`'s contents over `file`, keeping its inode, as `cp` does.
  static void Overwrite(const fs::path& file, const fs::path& zone) {
    fs::copy_file(zone, file, fs::copy_options::overwrite_existing);
  }
  // Puts a new file with `zone`'s contents in place of `file`, as package managers do.
  void Replace(const fs::path& file, const fs::path& zone) {
    const fs::path fresh = dir_ / "fresh";
    fs::copy_file(zone, fresh);
    fs::rename(fresh, file);
  }
  // Points the link `link` at `target` atomically, as `ln -sf` and timedatectl do.
  void Retarget(const fs::path& link, const fs::path& target) {
    const fs::path fresh = dir_ / "fresh-link";
    fs::create_symlink(target, fresh);
    fs::rename(fresh, link);
  }
  static std::string HourMinute() {
    const sys::LocalDateTime t = sys::LocalTimeAt(kNoonUtc);
    return std::to_string(t.hour) + ":" + std::to_string(t.minute);
  }

  fs::path dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ZoneChange, AFileThatTzNamesIsReadAgainWhenItChanges) {
  const fs::path zone = dir_ / "zone";
  fs::copy_file(kTokyo, zone);
  setenv("TZ", zone.c_str(), 1);
  EXPECT_EQ(HourMinute(), "21:0");
  EXPECT_EQ(HourMinute(), "21:0") << "an unchanged file reads the same";

  Overwrite(zone, kUtc);  // most likely within the second of the copy
  EXPECT_EQ(HourMinute(), "12:0") << "rewritten in place";

  Replace(zone, kKolkata);
  EXPECT_EQ(HourMinute(), "17:30") << "replaced by a new file";

  setenv("TZ", (":" + zone.string()).c_str(), 1);
  Overwrite(zone, kTokyo);
  EXPECT_EQ(HourMinute(), "21:0") << "TZ with a leading colon";
}

TEST_F(ZoneChange, ARetargetedLinkIsFollowed) {
  const fs::path tokyo = dir_ / "tokyo", kolkata = dir_ / "kolkata", link = dir_ / "localtime";
  fs::copy_file(kTokyo, tokyo);
  fs::copy_file(kKolkata, kolkata);
  fs::create_symlink(tokyo, link);
  setenv("TZ", link.c_str(), 1);
  EXPECT_EQ(HourMinute(), "21:0");

  Retarget(link, kolkata);
  EXPECT_EQ(HourMinute(), "17:30");

  Overwrite(kolkata, kUtc);
  EXPECT_EQ(HourMinute(), "12:0") << "the link's target rewritten";
}

// The folders a reading watches instead of looking at the file each time: every link's, down a
// chain of links into other folders.
TEST_F(ZoneChange, AChainOfLinksIntoOtherFoldersIsFollowed) {
  fs::create_directories(dir_ / "links");
  fs::create_directories(dir_ / "zones");
  const fs::path zone = dir_ / "zones/zone", middle = dir_ / "links/middle";
  const fs::path link = dir_ / "localtime";
  fs::copy_file(kTokyo, zone);
  fs::create_symlink("../zones/zone", middle);  // relative, as distributions make them
  fs::create_symlink(middle, link);
  setenv("TZ", link.c_str(), 1);
  EXPECT_EQ(HourMinute(), "21:0");
  Overwrite(zone, kKolkata);
  EXPECT_EQ(HourMinute(), "17:30") << "the file at the end rewritten";
  Retarget(middle, kUtc);
  EXPECT_EQ(HourMinute(), "12:0") << "the middle link retargeted";
  EXPECT_EQ(HourMinute(), "12:0") << "read again, unchanged";
}

TEST_F(ZoneChange, AZoneNamedUnderTzdir) {
  fs::create_directories(dir_ / "Test");
  const fs::path zone = dir_ / "Test/Zone";
  fs::copy_file(kTokyo, zone);
  setenv("TZDIR", dir_.c_str(), 1);
  setenv("TZ", "Test/Zone", 1);
  EXPECT_EQ(sys::ZoneFilePath(), zone.string());
  EXPECT_EQ(HourMinute(), "21:0");
  Overwrite(zone, kKolkata);
  EXPECT_EQ(HourMinute(), "17:30");

  setenv("TZ", "JST-9", 1);
  EXPECT_EQ(HourMinute(), "21:0") << "a rule instead of a file";
}

// Run in a child with a deadline: the C library waits on a FIFO for ever.
TEST_F(ZoneChange, AZoneFileThatIsNoRegularFileIsNotReadAndTheTimeIsUtc) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir_ / "Test");
  ASSERT_EQ(mkfifo((dir_ / "Test/Zone").c_str(), 0600), 0);
  const testing_support::ChildResult r = testing_support::RunInChild(
      [&] {
        int wrong = 0;
        const auto expect = [&](const char* tz, const char* time) {
          setenv("TZ", tz, 1);
          for (int reading = 0; reading < 3; ++reading)
            if (HourMinute() != time) {
              std::fprintf(stderr, "TZ=%s: %s, not %s\n", tz, HourMinute().c_str(), time);
              ++wrong;
            }
        };
        expect(fifo.c_str(), "12:0");
        expect((":" + fifo.string()).c_str(), "12:0");
        expect("MSK-3", "15:0");  // a rule, which names no file, still works between them
        setenv("TZDIR", dir_.c_str(), 1);
        expect("Test/Zone", "12:0");
        // The FIFO replaced by a zone file: read as any change is.
        expect("Asia/Tokyo", "12:0");
        unsetenv("TZDIR");
        expect("Asia/Tokyo", "21:0");
        return wrong;
      },
      5);
  ASSERT_TRUE(r.Clean()) << r.Describe();
  // One line for each change that led to a FIFO, none for the readings after it.
  const std::string line = "is no regular file and is not read; the time is shown in UTC\n";
  std::size_t lines = 0;
  for (std::size_t at = r.err.find(line); at != std::string::npos; at = r.err.find(line, at + 1))
    ++lines;
  EXPECT_EQ(lines, 3u) << r.err;
  EXPECT_NE(r.err.find("the time zone file " + fifo.string() + " is no regular file"),
            std::string::npos)
      << r.err;
}

TEST(ZoneFilePath, FollowsTheCLibrary) {
  const char* savedTz = std::getenv("TZ");
  const std::optional<std::string> tz =
      savedTz ? std::optional<std::string>(savedTz) : std::nullopt;
  const char* savedDir = std::getenv("TZDIR");
  const std::optional<std::string> dir =
      savedDir ? std::optional<std::string>(savedDir) : std::nullopt;
  unsetenv("TZDIR");
  unsetenv("TZ");
  EXPECT_EQ(sys::ZoneFilePath(), "/etc/localtime");
  struct Case {
    const char* tz;
    const char* file;
  };
  const Case cases[] = {
      {"Europe/Berlin", "/usr/share/zoneinfo/Europe/Berlin"},
      {":Europe/Berlin", "/usr/share/zoneinfo/Europe/Berlin"},
      {"/srv/zone", "/srv/zone"},
      {":/srv/zone", "/srv/zone"},
      {"", "/usr/share/zoneinfo/Universal"},
  };
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    EXPECT_EQ(sys::ZoneFilePath(), c.file) << "TZ=" << c.tz;
  }
  if (tz)
    setenv("TZ", tz->c_str(), 1);
  else
    unsetenv("TZ");
  if (dir) setenv("TZDIR", dir->c_str(), 1);
}

}  // namespace
