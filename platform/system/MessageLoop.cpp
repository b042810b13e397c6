// The one message queue: posted and input messages in order; when none waits, due timers become
// WM_TIMER (one pending per timer, never a catch-up, none while the timer's last WM_TIMER is still
// being handled; due at the time set plus whole intervals), then invalid windows are painted, then
// what was painted is presented and the loop sleeps on the host until the next timer is due.
#include <climits>

#include "Keys.h"
#include "WindowSystem.h"

namespace sys {

std::intptr_t WindowSystem::Send(Window* w, Message& m) {
  if (!w) return 0;
  m.window = w;
  if (w->proc_) {
    // A window may be destroyed by its own handler: keep the procedure alive for the call.
    WindowProc proc = w->proc_;
    proc(m);
  } else {
    DefaultProc(m);
  }
  return m.result;
}

void WindowSystem::Post(Window* w, Message m) {
  m.window = w;
  queue_.push_back({Queued::Kind::Ready, m, {}, {}});
}

void WindowSystem::PostQuit(int code) {
  quitPosted_ = true;
  quitCode_ = code;
}

void WindowSystem::Broadcast(Message m) {
  const std::vector<Window*> tops = topLevels_;
  for (Window* t : tops) {
    Message copy = m;
    Send(t, copy);
  }
}

void WindowSystem::EndSession() {
  // Every window hears it, in the order they were made, ahead of whatever input still waits.
  for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
    Message m;
    m.id = WM_ENDSESSION;
    m.window = *it;
    m.flag = true;
    queue_.push_front({Queued::Kind::Ready, m, {}, {}});
  }
  PostQuit(0);
}

unsigned WindowSystem::RegisterMessage(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto it = registered_.find(key);
  if (it != registered_.end()) return it->second;
  const unsigned id = kFirstRegisteredMessage + static_cast<unsigned>(registered_.size());
  registered_.emplace(key, id);
  return id;
}

unsigned WindowSystem::SetTimer(Window* w, unsigned id, unsigned ms) {
  if (!w || !host_->TimerAvailable()) return 0;
  if (ms == 0) ms = 1;
  // Setting an existing timer again restarts its interval; a tick being handled stays so.
  TimerState& t = timers_[{w, id}];
  t.interval = ms;
  t.due = NowMs() + ms;
  return id;
}

bool WindowSystem::KillTimer(Window* w, unsigned id) {
  auto it = timers_.find({w, id});
  if (it == timers_.end()) return false;
  timers_.erase(it);
  // A tick already waiting in the queue is dropped with the timer.
  for (Queued& q : queue_) {
    Message& m = q.message;
    if (q.kind == Queued::Kind::Ready && m.id == WM_TIMER && m.window == w && m.timerId == id)
      m.id = WM_NULL, m.window = nullptr;
  }
  return true;
}

bool WindowSystem::TakeDueTimer(Message& m) {
  const std::int64_t now = NowMs();
  auto best = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it)
    if (it->second.due <= now && !it->second.running &&
        (best == timers_.end() || it->second.due < best->second.due))
      best = it;
  if (best == timers_.end()) return false;
  // Ticks stay on the grid the timer was set on, so that handling them takes nothing off the
  // next; a tick late past later deadlines is one tick, and the next falls on the first of them
  // still ahead.
  TimerState& t = best->second;
  t.due += t.interval;
  if (t.due <= now) t.due += ((now - t.due) / t.interval + 1) * t.interval;
  m = Message{};
  m.id = WM_TIMER;
  m.window = best->first.window;
  m.timerId = best->first.id;
  return true;
}

int WindowSystem::MsUntilNextTimer() {
  std::int64_t next = INT64_MAX;
  // A timer whose handler still runs is not waited for: it would wake the loop at once, and
  // again, until the handler returns.
  for (const auto& [key, t] : timers_)
    if (!t.running) next = std::min(next, t.due);
  if (next == INT64_MAX) return -1;
  const std::int64_t wait = next - NowMs();
  return wait <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(wait, INT_MAX));
}

// Posted and input messages first; a quit request ends the loop only once they are handled, as
// the classic queue does; then due timers, then painting.
bool WindowSystem::NextReady(Message& m) {
  while (!queue_.empty()) {
    const Queued q = queue_.front();
    queue_.pop_front();
    switch (q.kind) {
      case Queued::Kind::Ready:
        m = q.message;
        if (m.id != WM_NULL) return true;
        break;
      case Queued::Kind::Mouse:
        if (ResolveMouse(q, m)) return true;
        break;
      case Queued::Kind::Key:
        if (ResolveKey(q, m)) return true;
        break;
      case Queued::Kind::Close:
        if (ResolveClose(q, m)) return true;
        break;
    }
  }
  if (quitPosted_) {
    m = Message{};
    m.id = WM_QUIT;
    m.code = quitCode_;
    return true;
  }
  if (TakeDueTimer(m)) return true;
  if (TakePaint(m)) return true;
  PresentDamage();
  return false;
}

bool WindowSystem::Peek(Message& m) {
  if (NextReady(m)) return true;
  WaitHost(0);
  return NextReady(m);
}

bool WindowSystem::Get(Message& m) {
  for (;;) {
    if (NextReady(m)) return m.id != WM_QUIT;
    // What a task changes (a window repainted) is handled before the loop sleeps.
    if (RunIdleTasks()) continue;
    // Delivers what waits before sleeping, so no check of its own is needed first. A watch that
    // was called may have changed what a loop waits for (an action ended a modal loop) without a
    // message: the caller gets a WM_NULL, for no window, to look again.
    if (WaitHost(MsUntilNextTimer())) {
      m = Message{};
      m.id = WM_NULL;
      return true;
    }
  }
}

void WindowSystem::RunWhenIdle(std::function<void()> task) {
  idleTasks_.push_back(std::move(task));
}

bool WindowSystem::RunIdleTasks() {
  if (idleTasks_.empty()) return false;
  // A task may ask for another idle moment: that one comes after this round.
  const std::vector<std::function<void()>> tasks = std::move(idleTasks_);
  idleTasks_.clear();
  for (const auto& task : tasks) task();
  return true;
}

bool WindowSystem::WaitHost(int timeoutMs) {
  if (watches_.empty()) {
    host_->WaitEvents(timeoutMs);
    return false;
  }
  host_->WaitEvents(PrepareWatches(timeoutMs));
  return RunWatches();
}

void WindowSystem::Translate(const Message& m) {
  if ((m.id == WM_KEYDOWN || m.id == WM_SYSKEYDOWN) && m.ch) {
    Message c;
    c.id = m.id == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    c.window = m.window;
    c.ch = m.ch;
    c.key = m.key;
    c.modifiers = m.modifiers;
    c.repeat = m.repeat;
    queue_.push_front({Queued::Kind::Ready, c, {}, {}});
  }
}

void WindowSystem::Dispatch(Message& m) {
  if (!m.window) return;
  if (m.id == WM_PAINT) {
    PaintWindow(m.window);
    return;
  }
  if (m.id == WM_TIMER) {
    const TimerKey key{m.window, m.timerId};
    auto it = timers_.find(key);
    if (it == timers_.end()) return;  // killed meanwhile
    if (it->second.running) return;
    it->second.running = true;
    // The handler may kill the timer, or kill it and set it anew: the flag is looked up again.
    struct Running {
      std::map<TimerKey, TimerState>& timers;
      TimerKey key;
      ~Running() {
        if (auto t = timers.find(key); t != timers.end()) t->second.running = false;
      }
    } running{timers_, key};
    Send(m.window, m);
    return;
  }
  Send(m.window, m);
}

void WindowSystem::DefaultProc(Message& m) {
  Window* w = m.window;
  switch (m.id) {
    case WM_SYSCOMMAND:
      if (m.code == SC_CLOSE) {
        Message c;
        c.id = WM_CLOSE;
        Send(w->TopLevel(), c);
      } else if (m.code == SC_MINIMIZE) {
        Show(w->TopLevel(), SW_MINIMIZE);
      } else if (m.code == SC_MAXIMIZE) {
        Show(w->TopLevel(), SW_SHOWMAXIMIZED);
      } else if (m.code == SC_RESTORE) {
        Show(w->TopLevel(), SW_RESTORE);
      }
      break;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window, as the window menu's Close does.
      if (m.key == VK_F4 && (m.modifiers & kModAlt)) {
        Message c;
        c.id = WM_SYSCOMMAND;
        c.code = SC_CLOSE;
        Post(w->TopLevel(), c);
      }
      break;
    case WM_CLOSE:
      Destroy(w);
      break;
    case WM_ACTIVATE:
      if (m.code != WA_INACTIVE && w->IsTopLevel()) {
        Window* f = w->lastFocus_;
        SetFocusTo(f && f->IsShowing() && f->IsEnabledDeep() ? f : w);
      }
      break;
    case WM_GETDLGCODE:
      m.result = 0;
      break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // A window that does not scroll passes the wheel to its parent.
      if (Window* parent = w->Parent()) Send(parent, m);
      break;
    default:
      break;
  }
}

}  // namespace sys
