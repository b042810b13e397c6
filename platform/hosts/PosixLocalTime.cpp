// glibc's localtime_r reads the zone once. tzset reads it again only when TZ's text differs from
// the last call, and then still skips a file whose device, inode and modification second match,
// so a zone file rewritten in place within a second, or any change while TZ is set, goes unseen.
// Here a reading stats the file when the folders on its way told of a change (or cannot be
// watched), or TZ or TZDIR changed, and, when anything changed, makes glibc forget its zone before
// tzset reads the file as it now is. A zone file that is no regular file (a FIFO, a device) is
// never handed to glibc, which would wait on it for ever: the time is shown in UTC meanwhile.
#include "PosixLocalTime.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Warnings.h"
#include "ZoneWatch.h"

namespace sys {
namespace {

// What a reading compares with the last one: TZ's text and the zone file's identity and times.
struct ZoneStamp {
  std::optional<std::string> tz;
  bool exists = false;
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const ZoneStamp& o) const {
    return tz == o.tz && exists == o.exists && regular == o.regular && device == o.device &&
           inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<std::string> TzVariable() {
  const char* tz = std::getenv("TZ");
  return tz ? std::optional<std::string>(tz) : std::nullopt;
}

ZoneStamp CurrentStamp() {
  ZoneStamp stamp;
  stamp.tz = TzVariable();
  struct stat st {};
  // stat follows symbolic links: a retargeted /etc/localtime shows as another inode.
  if (stat(ZoneFilePath().c_str(), &st) == 0) {
    stamp.exists = true;
    stamp.regular = S_ISREG(st.st_mode);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
  }
  return stamp;
}

// A rule that names no zone file: after tzset with it glibc holds no file, so the next tzset
// reads the real one whatever its stat says.
constexpr const char* kFileLessZone = "UTC0";

void ReadZoneAfresh(const std::optional<std::string>& tz) {
  setenv("TZ", kFileLessZone, 1);
  tzset();
  if (tz)
    setenv("TZ", tz->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// glibc keeps the zone it read until the next tzset, which only this file calls (localtime_r reads
// TZ once, at the first call): so the user's TZ is put back as it was, unread.
void UseUtcInstead(const std::optional<std::string>& tz) {
  setenv("TZ", kFileLessZone, 1);
  tzset();
  if (tz)
    setenv("TZ", tz->c_str(), 1);
  else
    unsetenv("TZ");
}

// getenv reads the text of every variable before the one it looks for, all of it cold in memory
// when a clock reads the time once a second. setenv, unsetenv and putenv each change the list of
// entries, so TZ and TZDIR need reading again only after the list changed.
class EnvironmentEntries {
 public:
  // Whether the list is the one the last call saw.
  bool Unchanged() {
    char** const list = environ;  // null after clearenv
    std::size_t n = 0;
    while (list && list[n]) ++n;
    if (list == list_ && std::equal(list, list + n, entries_.begin(), entries_.end())) return true;
    list_ = list;
    entries_.assign(list, list + n);
    return false;
  }

 private:
  char** list_ = nullptr;
  std::vector<char*> entries_;
};

std::optional<ZoneStamp> g_lastStamp;
ZoneWatch g_watch;
EnvironmentEntries g_environment;

void FollowZoneChanges() {
  // The variables are read again only when the environment changed; the zone file is looked at
  // only when they name another or the watch noticed something.
  const bool sameZone =
      g_lastStamp && (g_environment.Unchanged() ||
                      (ZoneFilePath() == g_watch.Path() && g_lastStamp->tz == TzVariable()));
  if (sameZone && !g_watch.Noticed()) return;
  // Watched before the stat: a change after it is noticed at the next reading.
  g_watch.Watch(ZoneFilePath());
  ZoneStamp stamp = CurrentStamp();
  if (g_lastStamp && *g_lastStamp == stamp) return;
  if (stamp.exists && !stamp.regular) {
    // Said once for each change that leads here: the stamp stays the same until the next one.
    PrintWarning("the time zone file " + ZoneFilePath() +
                 " is no regular file and is not read; the time is shown in UTC");
    UseUtcInstead(stamp.tz);
  } else if (g_lastStamp) {
    ReadZoneAfresh(stamp.tz);
  } else {
    tzset();
  }
  g_lastStamp = std::move(stamp);
}

}  // namespace

std::string ZoneFilePath() {
  const char* tz = std::getenv("TZ");
  if (!tz) return "/etc/localtime";
  std::string name = *tz ? tz : "Universal";
  if (name.front() == ':') name.erase(0, 1);
  if (!name.empty() && name.front() == '/') return name;
  const char* dir = std::getenv("TZDIR");
  return std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + name;
}

LocalDateTime LocalTimeAt(const timespec& when) {
  FollowZoneChanges();
  tm local{};
  localtime_r(&when.tv_sec, &local);
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.dayOfWeek = local.tm_wday;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.milliseconds = static_cast<int>(when.tv_nsec / 1000000);
  return t;
}

LocalDateTime RealLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return LocalTimeAt(now);
}

}  // namespace sys
