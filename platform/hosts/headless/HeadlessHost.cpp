/*
 * Plays the window system in memory: tests or program mode feed closures into one queue, and each
 * WaitEvents call runs at most one of its entries, which calls the target window's listener.
 * Windows register themselves with the host when built and deregister when destroyed, so the host
 * has to outlive them. A queued entry looks its window up when it runs, not when it is queued. One
 * virtual counter, now_, drives both event times and the local clock, which is that counter plus
 * an offset. With the queue empty, a waiting message box is answered first, and only then does
 * program mode advance time or take its picture.
 */
#include "HeadlessHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ExecutablePath.h"
#include "Keys.h"
#include "PngWriter.h"
#include "WatchedPoll.h"

namespace sys {
namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year and month lengths
  // follow one formula. 2000-03-01 gives era 5 and day 0 of it: 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Division rounds toward zero, so negative values are shifted first to get the floor; doe then
  // stays within 0..146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The terms take out the leap days before dividing by 365. For day 11016 doe is 146096 and yoe
  // comes to 399, not 400, which leads to 2000-02-29.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, since it indexes the table; ParseLocalTime tests the month before calling
// this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Reads exactly `digits` decimal digits at `at` and moves past them.
std::optional<int> Digits(std::string_view text, size_t& at, size_t digits) {
  // On failure `at` stays where it was; it moves only once all the digits are read.
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += digits;
  return value;
}

bool Literal(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Reads the date and time fields but not dayOfWeek, so a caller need not have that right.
std::int64_t MsFromLocal(const LocalDateTime& t) {
  return ((DaysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 60 + t.minute) * 60000LL +
         t.second * 1000LL + t.milliseconds;
}

}  // namespace

HeadlessWindow::HeadlessWindow(HeadlessHost& host, const HostWindowParams& p,
                               HostWindowListener& listener)
    : host_(host),
      params_(p),
      listener_(listener),
      client_{std::max(p.outerSize.cx, HeadlessHost::kFrame.cx) - HeadlessHost::kFrame.cx,
              std::max(p.outerSize.cy, HeadlessHost::kFrame.cy) - HeadlessHost::kFrame.cy},
      caption_(p.caption),
      icons_(p.icons) {
  // An outer size of 100 x 100 gives an ordinary window a client area of 92 x 66, and one smaller
  // than the frame gives 0.
  if (p.isMessageBox) client_ = p.outerSize;  // boxes give their client size
  // The screen takes the size of what is presented, which the window system bounds, whatever
  // size was asked for.
  host_.windows_.push_back(this);
}

HeadlessWindow::~HeadlessWindow() {
  // A later box could be allocated at the same address; without this it would be taken for the one
  // already asked and would not start at the first step.
  if (host_.askedBox_ == this) host_.askedBox_ = nullptr;
  auto& ws = host_.windows_;
  ws.erase(std::remove(ws.begin(), ws.end(), this), ws.end());
}

void HeadlessWindow::Present(const Surface& surface, const Region& damage) {
  if (screen_.Width() != surface.Width() || screen_.Height() != surface.Height())
    screen_.Resize(surface.Width(), surface.Height());
  for (const Rect& r : damage.Rects()) {
    // Damage may reach beyond the surface; the row copies must not, and Presented() reports only
    // the clipped part.
    const Rect c = r.Intersect(surface.Bounds());
    for (int y = c.top; y < c.bottom; ++y)
      std::copy(surface.Row(y) + c.left, surface.Row(y) + c.right, screen_.Row(y) + c.left);
    presented_.Add(c);
  }
  ++presents_;
}

// The screen is only ever cut here, never enlarged: growing waits for a Present with a larger
// surface.
void HeadlessWindow::SetClientSize(Size s) {
  client_ = s;
  const int w = std::min(screen_.Width(), std::max(s.cx, 0));
  const int h = std::min(screen_.Height(), std::max(s.cy, 0));
  if (w != screen_.Width() || h != screen_.Height()) screen_.Resize(w, h);
}

HeadlessHost::HeadlessHost(Mode mode)
    : mode_(mode), wallAtZeroMs_(MsFromLocal({2026, 3, 1, 2, 10, 0, 0, 0})) {}

std::optional<std::int64_t> HeadlessHost::ParseRunMs(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t ms = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    ms = ms * 10 + (c - '0');
    // Tested after each digit, so a long run of digits is refused long before `ms` could overflow.
    if (ms > kMaxRunMs) return std::nullopt;
  }
  return ms;
}

std::unique_ptr<HostWindow> HeadlessHost::CreateTopLevel(const HostWindowParams& params,
                                                         HostWindowListener& listener) {
  return std::make_unique<HeadlessWindow>(*this, params, listener);
}

// Falls back to the first hidden window when none is visible; null when there are only message
// boxes or nothing at all.
HeadlessWindow* HeadlessHost::MainWindow() const {
  for (HeadlessWindow* w : windows_)
    if (w->Visible() && !w->Params().isMessageBox) return w;
  for (HeadlessWindow* w : windows_)
    if (!w->Params().isMessageBox) return w;
  return nullptr;
}

bool HeadlessHost::WaitEvents(int timeoutMs) {
  if (sessionEnd_.Take()) {
    SessionEnded();
    return true;
  }
  // The virtual clock never sleeps: what is watched is looked at as it stands.
  if (!WatchedDescriptors().empty()) {
    bool watchedReady = false;
    PollWithWatched(nullptr, 0, WatchedDescriptors(), 0, watchedReady);
    if (watchedReady) return true;
  }
  // A true answer means something is now queued, so the nested call finds it and does not come
  // back to this line.
  if (pending_.empty() && AnswerWaitingBox()) return WaitEvents(0);
  if (!pending_.empty()) {
    // Deliver one event at a time, so that each is handled before the next arrives, as a user's
    // input would be.
    auto f = std::move(pending_.front());
    // Taken off the queue before it runs: handling it may open a message box, whose own loop calls
    // WaitEvents again and would otherwise deliver the same event twice.
    pending_.pop_front();
    f();
    return true;
  }
  if (mode_ == Mode::Program && timeoutMs != 0) {
    // Run as a program for a stretch of virtual time (CLASSIC_RUN_MS): sleeping is moving the
    // clock to the next timer; then the picture and the close as at any first idle moment.
    if (timeoutMs > 0 && now_ + timeoutMs <= runUntilMs_) {
      now_ += timeoutMs;
      return false;
    }
    OnIdleAsProgram();
    return true;
  }
  return false;
}

bool HeadlessHost::AnswerWaitingBox() {
  HeadlessWindow* box = nullptr;
  // The last match wins; windows_ is in creation order, so that is the newest visible box.
  for (HeadlessWindow* w : windows_)
    if (w->Params().isMessageBox && w->Visible()) box = w;
  if (!box) return false;
  if (askedBox_ != box) {
    askedBox_ = box;
    nextStep_ = 0;
  }
  if (nextStep_ < steps_.size()) {
    // Copied and counted before it is called, so a step may replace the steps through SetBoxSteps
    // while it runs.
    const BoxResponder step = steps_[nextStep_++];
    if (step) step(*box);
  }
  // Covers an empty responder, a step that queued nothing and steps that have run out, so a box
  // cannot wait forever.
  if (pending_.empty()) Key(VK_RETURN, U'\r', 0, box);
  return true;
}

void HeadlessHost::OnIdleAsProgram() {
  HeadlessWindow* w = MainWindow();
  if (!w) {
    std::fputs("headless host: no window to show\n", stderr);
    std::exit(1);
  }
  if (!pictureTaken_) {
    // Set before writing, so a failed write is not tried again; later idle moments only repeat the
    // close request.
    pictureTaken_ = true;
    std::string path;
    if (const char* p = std::getenv("CLASSIC_PNG")) {
      path = p;
    } else {
      const char* tmp = std::getenv("TMPDIR");
      path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + ExecutableName() + ".png";
    }
    try {
      WritePng(w->Screen(), path);
      std::printf("%s\n", path.c_str());
      std::fflush(stdout);
    } catch (const std::exception& e) {
      // The writer's message names the file already.
      std::fprintf(stderr, "%s\n", e.what());
      pictureFailed_ = true;
    }
  }
  w->Listener().OnHostCloseRequest();
}

LocalDateTime HeadlessHost::LocalTime() {
  const std::int64_t ms = wallAtZeroMs_ + now_;
  // Rounds down for times before 1970: -1 ms is day -1 with 86399999 ms in the day, 23:59:59.999.
  const std::int64_t days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
  const std::int64_t inDay = ms - days * 86400000;
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  t.hour = static_cast<int>(inDay / 3600000);
  t.minute = static_cast<int>(inDay / 60000 % 60);
  t.second = static_cast<int>(inDay / 1000 % 60);
  t.milliseconds = static_cast<int>(inDay % 1000);
  return t;
}

void HeadlessHost::SetLocalTime(const LocalDateTime& t) {
  // Only the offset changes. now_ stays, so event times and timers do not jump with the wall
  // clock.
  wallAtZeroMs_ = MsFromLocal(t) - now_;
}

std::optional<LocalDateTime> HeadlessHost::ParseLocalTime(std::string_view text) {
  size_t at = 0;
  const std::optional<int> year = Digits(text, at, 4);
  if (!year || !Literal(text, at, '-')) return std::nullopt;
  const std::optional<int> month = Digits(text, at, 2);
  if (!month || !Literal(text, at, '-')) return std::nullopt;
  const std::optional<int> day = Digits(text, at, 2);
  if (!day || !Literal(text, at, ' ')) return std::nullopt;
  const std::optional<int> hour = Digits(text, at, 2);
  if (!hour || !Literal(text, at, ':')) return std::nullopt;
  const std::optional<int> minute = Digits(text, at, 2);
  if (!minute || !Literal(text, at, ':')) return std::nullopt;
  const std::optional<int> second = Digits(text, at, 2);
  if (!second || at != text.size()) return std::nullopt;
  // The order matters: DaysInMonth is reached only with a month known to be in range.
  if (*year < 1601 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) ||
      *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  LocalDateTime t;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  t.hour = *hour;
  t.minute = *minute;
  t.second = *second;
  return t;
}

void HeadlessHost::OnMessageBox(const std::string& caption, const std::string& text) {
  // Told before it is noted, which takes memory that may be missing.
  if (mode_ == Mode::Program) Host::OnMessageBox(caption, text);
  boxes_.push_back({caption, text});
}

void HeadlessHost::Queue(HeadlessWindow* w, std::function<void(HeadlessWindow&)> f) {
  // A null `w` means the main window at delivery, not at queueing. The pointer is compared with
  // the live windows before use, so input for a destroyed window is dropped.
  pending_.push_back([this, w, f = std::move(f)] {
    HeadlessWindow* target = w ? w : MainWindow();
    if (target && std::find(windows_.begin(), windows_.end(), target) != windows_.end()) f(*target);
  });
}

void HeadlessHost::MouseMove(Point p, HeadlessWindow* w) {
  Queue(w, [this, p](HeadlessWindow& x) {
    x.Listener().OnHostMouse({HostMouseEvent::Kind::Move, MouseButton::Left, p, 0, now_});
  });
}

void HeadlessHost::MouseDown(Point p, MouseButton b, HeadlessWindow* w) {
  Queue(w, [this, p, b](HeadlessWindow& x) {
    // A real pointer arrives before it presses, so the move goes first, in the same entry so that
    // nothing comes between.
    x.Listener().OnHostMouse({HostMouseEvent::Kind::Move, b, p, 0, now_});
    x.Listener().OnHostMouse({HostMouseEvent::Kind::Press, b, p, 0, now_});
  });
}

void HeadlessHost::MouseUp(Point p, MouseButton b, HeadlessWindow* w) {
  Queue(w, [this, p, b](HeadlessWindow& x) {
    x.Listener().OnHostMouse({HostMouseEvent::Kind::Move, b, p, 0, now_});
    x.Listener().OnHostMouse({HostMouseEvent::Kind::Release, b, p, 0, now_});
  });
}

void HeadlessHost::Wheel(Point p, int notches, bool horizontal, HeadlessWindow* w) {
  Queue(w, [this, p, notches, horizontal](HeadlessWindow& x) {
    HostMouseEvent e{HostMouseEvent::Kind::Wheel, MouseButton::Left, p, 0, now_};
    e.wheelNotches = notches;
    e.horizontal = horizontal;
    x.Listener().OnHostMouse(e);
  });
}

void HeadlessHost::Together(const std::function<void()>& queueing) {
  // With two entries waiting and three queued inside, the queue ends with three: the two and one
  // batch. `queueing` may only add entries; taking any off would make `before` wrong.
  const std::size_t before = pending_.size();
  queueing();
  std::vector<std::function<void()>> batch(std::make_move_iterator(pending_.begin() + before),
                                           std::make_move_iterator(pending_.end()));
  pending_.erase(pending_.begin() + before, pending_.end());
  pending_.push_back([batch = std::move(batch)] {
    for (const auto& f : batch) f();
  });
}

void HeadlessHost::KeyDown(int vk, char32_t ch, unsigned modifiers, HeadlessWindow* w) {
  Queue(w, [vk, ch, modifiers](HeadlessWindow& x) {
    x.Listener().OnHostKey({true, vk, ch, modifiers, false});
  });
}

void HeadlessHost::KeyUp(int vk, unsigned modifiers, HeadlessWindow* w) {
  Queue(w, [vk, modifiers](HeadlessWindow& x) {
    x.Listener().OnHostKey({false, vk, 0, modifiers, false});
  });
}

void HeadlessHost::Key(int vk, char32_t ch, unsigned modifiers, HeadlessWindow* w) {
  // Two entries, so the press is fully handled before the release arrives; if the press closes the
  // window, the release is dropped.
  KeyDown(vk, ch, modifiers, w);
  KeyUp(vk, modifiers, w);
}

void HeadlessHost::SendSettingChange() {
  // Not tied to a window, so it goes in directly and is delivered even when there is none.
  pending_.push_back([this] { SettingChanged(); });
}

void HeadlessHost::SendTaskbarCreated() {
  pending_.push_back([this] { TaskbarCreated(); });
}

void HeadlessHost::CloseBox(HeadlessWindow* w) {
  Queue(w, [](HeadlessWindow& x) { x.Listener().OnHostCloseRequest(); });
}

void HeadlessHost::Resize(Size client, HeadlessWindow* w) {
  Queue(w, [client](HeadlessWindow& x) {
    // The size changes first, so that a listener asking for ClientSize() or presenting during the
    // call works with the new one.
    x.SetClientSize(client);
    x.Listener().OnHostResize(client);
  });
}

void HeadlessHost::Expose(const Rect& r, HeadlessWindow* w) {
  Queue(w, [r](HeadlessWindow& x) { x.Listener().OnHostExposed(r); });
}

void HeadlessHost::SetActive(bool active, HeadlessWindow* w) {
  Queue(w, [active](HeadlessWindow& x) { x.Listener().OnHostActivate(active); });
}

void HeadlessHost::UserShowState(ShowState s, HeadlessWindow* w) {
  Queue(w, [s](HeadlessWindow& x) {
    x.Show(s);
    x.Listener().OnHostShowState(s);
  });
}

}  // namespace sys
