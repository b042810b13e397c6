#pragma once
// The headless host: top-level windows are memory surfaces and time is a virtual clock. Tests
// inject mouse and keyboard input, move the clock, read presented pixels and see every message
// box; run as a program, it writes a PNG of the window at the first idle moment and closes it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Host.h"
#include "SessionEndWatch.h"

namespace sys {

class HeadlessHost;

class HeadlessWindow : public HostWindow {
 public:
  HeadlessWindow(HeadlessHost& host, const HostWindowParams& p, HostWindowListener& listener);
  ~HeadlessWindow() override;
  Size ClientSize() const override { return client_; }
  void SetCaption(const std::string& utf8) override { caption_ = utf8; }
  void SetIcons(const std::vector<IconImage>& icons) override { icons_ = icons; }
  void Show(ShowState s) override {
    visible_ = true;
    state_ = s;
  }
  void Hide() override { visible_ = false; }
  void Present(const Surface& surface, const Region& damage) override;

  const std::string& Caption() const { return caption_; }
  // The icon as it stands: the one the window was made with, or the one given it since.
  const std::vector<IconImage>& Icons() const { return icons_; }
  const HostWindowParams& Params() const { return params_; }
  bool Visible() const { return visible_; }
  ShowState State() const { return state_; }
  // What has been presented: the pixels a user would see.
  const Surface& Screen() const { return screen_; }
  int PresentCount() const { return presents_; }
  // The pixels presented since the last ForgetPresented, as the damage said.
  const Region& Presented() const { return presented_; }
  void ForgetPresented() { presented_.Clear(); }
  HostWindowListener& Listener() { return listener_; }
  // The client area takes a new size; what is shown is cut to it at once, as a display does.
  void SetClientSize(Size s);

 private:
  HeadlessHost& host_;
  HostWindowParams params_;
  HostWindowListener& listener_;
  Size client_;
  std::string caption_;
  std::vector<IconImage> icons_;
  bool visible_ = false;
  ShowState state_ = ShowState::Normal;
  Surface screen_;
  int presents_ = 0;
  Region presented_;
};

struct MessageBoxRecord {
  std::string caption;
  std::string text;
};

class HeadlessHost : public Host {
 public:
  enum class Mode { Program, Test };
  explicit HeadlessHost(Mode mode);

  const char* Name() const override { return "headless"; }
  std::unique_ptr<HostWindow> CreateTopLevel(const HostWindowParams& params,
                                             HostWindowListener& listener) override;
  bool WaitEvents(int timeoutMs) override;
  std::int64_t NowMs() override { return now_; }
  LocalDateTime LocalTime() override;
  int ScreenDpi() override { return dpi_; }
  Size ScreenSize() override { return {1024, 768}; }
  void OnMessageBox(const std::string& caption, const std::string& text) override;

  // The design-time frame: client = outer size less 8 x 34.
  static constexpr Size kFrame{8, 34};

  // Windows, in creation order; the main one is the first visible window that is no message box.
  const std::vector<HeadlessWindow*>& Windows() const { return windows_; }
  HeadlessWindow* MainWindow() const;

  // Input, queued until the window system next asks for events; positions are client
  // coordinates of `w` (default: the main window).
  void MouseMove(Point p, HeadlessWindow* w = nullptr);
  void MouseDown(Point p, MouseButton b = MouseButton::Left, HeadlessWindow* w = nullptr);
  void MouseUp(Point p, MouseButton b = MouseButton::Left, HeadlessWindow* w = nullptr);
  // Turns the wheel by `notches`, positive away from the user (or right when `horizontal`).
  void Wheel(Point p, int notches, bool horizontal = false, HeadlessWindow* w = nullptr);
  void Key(int vk, char32_t ch = 0, unsigned modifiers = 0, HeadlessWindow* w = nullptr);
  void KeyDown(int vk, char32_t ch = 0, unsigned modifiers = 0, HeadlessWindow* w = nullptr);
  void KeyUp(int vk, unsigned modifiers = 0, HeadlessWindow* w = nullptr);
  void CloseBox(HeadlessWindow* w = nullptr);
  void Resize(Size client, HeadlessWindow* w = nullptr);
  // The display lost the window's pixels in `r` (client coordinates) and asks for them again.
  void Expose(const Rect& r, HeadlessWindow* w = nullptr);
  void SetActive(bool active, HeadlessWindow* w = nullptr);
  void UserShowState(ShowState s, HeadlessWindow* w = nullptr);
  bool HasPendingInput() const { return !pending_.empty(); }
  // Input queued inside `queueing` arrives in one batch, as a desktop host reads what waits on
  // its connection at once: the window system hears all of it before handling any.
  void Together(const std::function<void()>& queueing);

  // Time. The local clock starts at 2026-03-02 10:00:00.
  void Advance(std::int64_t ms) { now_ += ms; }
  void SetLocalTime(const LocalDateTime& t);
  // A local time written "YYYY-MM-DD HH:MM:SS", as CLASSIC_LOCAL_TIME gives the start of the
  // clock of a program run headless; nullopt when the text is no such time.
  static std::optional<LocalDateTime> ParseLocalTime(std::string_view text);
  // The desktop's text settings the host reports; a change reaches the windows with the next
  // SendSettingChange, as a desktop's does.
  TextRendering TextRenderingSettings() override { return textRendering_; }
  void SetTextRenderingSettings(const TextRendering& settings) { textRendering_ = settings; }
  // The double-click time and distance the host reports: the classic ones unless set.
  DoubleClickSettings DoubleClick() override { return doubleClick_; }
  void SetDoubleClick(const DoubleClickSettings& settings) { doubleClick_ = settings; }
  // Program mode: the virtual milliseconds to run, timers ticking, before the picture is taken.
  // CLASSIC_RUN_MS gives them, as decimal digits up to kMaxRunMs: a day, which the clock ticks
  // through in seconds, where far longer would look like a hang. ParseRunMs is nullopt for any
  // other text.
  static constexpr std::int64_t kMaxRunMs = 86'400'000;
  static std::optional<std::int64_t> ParseRunMs(std::string_view text);
  void RunFor(std::int64_t ms) { runUntilMs_ = ms; }
  // Program mode: 1 when the picture could not be written, so that the run does not pass for one
  // that made it.
  int ExitCode() const override { return pictureFailed_ ? 1 : 0; }

  // System news, delivered in turn with the input.
  void SendSettingChange();
  void SendTaskbarCreated();
  // Makes SetTimer fail while set, as a system out of timers does.
  void RefuseTimers(bool refuse) { refuseTimers_ = refuse; }
  bool TimerAvailable() const override { return !refuseTimers_; }

  const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
  // A message box runs its own loop until the user answers it, as on a desktop. When a box
  // waits and no input is queued, the responder is asked once for what the user does (it queues
  // input, to the box or elsewhere); once that is handled, or without a responder, Enter on the
  // box answers it.
  using BoxResponder = std::function<void(HeadlessWindow& box)>;
  void SetBoxResponder(BoxResponder responder) { SetBoxSteps({std::move(responder)}); }
  // The user's actions in turn: a box asks the next step each time it waits with no input queued
  // (a step may read the box's pixels, then queue input); Enter answers it once a step queues
  // nothing or all were asked.
  void SetBoxSteps(std::vector<BoxResponder> steps) { steps_ = std::move(steps); }

 private:
  friend class HeadlessWindow;
  void Queue(HeadlessWindow* w, std::function<void(HeadlessWindow&)> f);
  void OnIdleAsProgram();
  // Queues the user's answer to the newest box still showing; false when none shows.
  bool AnswerWaitingBox();

  Mode mode_;
  std::int64_t now_ = 0;
  std::int64_t wallAtZeroMs_;  // local wall-clock milliseconds when now_ was 0
  int dpi_ = 96;
  TextRendering textRendering_;
  DoubleClickSettings doubleClick_;
  std::vector<HeadlessWindow*> windows_;
  std::deque<std::function<void()>> pending_;
  SessionEndWatch sessionEnd_;  // SIGTERM and SIGHUP, heard at the next look for events
  std::vector<MessageBoxRecord> boxes_;
  bool pictureTaken_ = false;
  bool pictureFailed_ = false;
  std::int64_t runUntilMs_ = 0;  // program mode: virtual time to run before the picture
  bool refuseTimers_ = false;
  std::vector<BoxResponder> steps_;
  HeadlessWindow* askedBox_ = nullptr;  // the box the steps are being asked about
  std::size_t nextStep_ = 0;            // the step it asks next
};

}  // namespace sys
