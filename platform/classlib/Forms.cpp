/*
 * Runs a windowed program: its forms, the message loop that feeds them, and the reporting of
 * errors. BuildForm fills each form and makes the first one the main form; Run shows that one and
 * takes messages until terminated_ is set. A message goes from HandleMessage through
 * DispatchMessage to ProcessMessage, where a control may use up a key before it reaches a window
 * procedure. A modal form runs a nested loop over the same DispatchMessage, so errors in handlers
 * are reported there in the same way. Forms reach the application and screen through two global
 * pointers that may be null, and they test them before use.
 */
#include "Forms.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Environment.h"
#include "Keys.h"
#include "MessageBox.h"
#include "ModalLoop.h"
#include "PropertyRanges.h"
#include "Scaling.h"
#include "TypInfo.h"
#include "WindowSystem.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

const EnumNames<TPosition> kPositionNames = {{"poDesigned", poDesigned},
                                             {"poDefault", poDefault},
                                             {"poDefaultPosOnly", poDefaultPosOnly},
                                             {"poDefaultSizeOnly", poDefaultSizeOnly},
                                             {"poScreenCenter", poScreenCenter}};
const EnumNames<TWindowState> kWindowStateNames = {
    {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};

}  // namespace

const ClassInfo& TCustomForm::StaticInfo() {
  static const ClassInfo info(
      "TCustomForm", &TScrollingWinControl::StaticInfo(), nullptr,
      {
          EventProp("OnCreate", &TCustomForm::SetOnCreate),
          EnumProp("Position", &TCustomForm::SetPosition, kPositionNames),
          EnumProp("WindowState", &TCustomForm::SetWindowState, kWindowStateNames),
          BoolProp("OldCreateOrder", &TCustomForm::SetOldCreateOrder),
          IntProp("PixelsPerInch", &TCustomForm::SetPixelsPerInch, kScaleBaseRange),
          IntProp("TextHeight", &TCustomForm::SetTextHeight, kScaleBaseRange),
          IntProp("ClientWidth", &TCustomForm::SetClientWidth, kSizeRange),
          IntProp("ClientHeight", &TCustomForm::SetClientHeight, kSizeRange),
          RefProp("ActiveControl", &TCustomForm::SetActiveControl),
          // Design-time values the window system decides for itself.
          IgnoredProp("BorderIcons"),
          IgnoredProp("BorderStyle"),
          IgnoredProp("FormStyle"),
          IgnoredProp("Scaled"),
          IgnoredProp("KeyPreview"),
      });
  return info;
}

// TCustomForm ---------------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
  SetVisible(false);
  SetParentFont(false);
  controlStyle_ |= csAcceptsControls;
}

TCustomForm::~TCustomForm() {
  // Cleared ahead of the components, whose removal may come back to this form.
  activeControl_ = focusedControl_ = nullptr;
  DestroyComponents();
}

const ClassInfo* TCustomForm::Info() const {
  return &StaticInfo();
}

void TCustomForm::CreateParams(sys::CreateParams& p) {
  TWinControl::CreateParams(p);
  p.parent = nullptr;
  p.rect = {0, 0, Width(), Height()};
  // The application's hidden window owns the form's window, so it has to exist for as long as the
  // forms do.
  if (Application) p.owner = Application->Handle();
}

void TCustomForm::TextChanged(const std::string&) {
  if (HandleAllocated()) sys::SetWindowTextA(Handle(), Caption());
}

void TCustomForm::SetClientWidth(int w) {
  // Keeps the present difference between outer and client size: asking for 500 when Width() is 420
  // and ClientWidth() is 400 sets 520. Starting from a 64-bit value keeps the addition from
  // overflowing.
  SetWidth(sys::ClampExtent(std::int64_t{w} + Width() - ClientWidth()));
}
void TCustomForm::SetClientHeight(int h) {
  SetHeight(sys::ClampExtent(std::int64_t{h} + Height() - ClientHeight()));
}

void TCustomForm::HandleCreated() {
  const sys::Size outer = Handle()->OuterSize();
  const sys::Rect client = Handle()->WindowRect();  // scroll bars included
  // Kept because Resized hears only of the client area and needs the difference to restore the
  // outer size.
  frame_ = {outer.cx - client.Width(), outer.cy - client.Height()};
}

void TCustomForm::Resized() {
  // The host decides the client size; the outer size follows it with the frame kept.
  if (HandleAllocated()) {
    // The window's own rectangle: the client area with any scroll bars.
    const sys::Rect client = Handle()->WindowRect();
    // Set directly, since the window already has this size and only the form's own record has to
    // follow.
    width_ = client.Width() + frame_.cx;
    height_ = client.Height() + frame_.cy;
  }
  AlignControls();
  RedoFirstFocusScroll();
}

// The client area with any scroll bars, as the host gave it.
static sys::Size WindowSizeOf(TCustomForm& f) {
  const sys::Rect& r = f.Handle()->WindowRect();
  return {r.Width(), r.Height()};
}

// The first activation scrolls the focused control into view for the size the window had then. If
// the host settles on another size, that scroll may be too much or too little, so it is taken back
// and done again, one time only.
void TCustomForm::RedoFirstFocusScroll() {
  if (!firstFocusScroll_.pending || !HandleAllocated()) return;
  const sys::Size client = WindowSizeOf(*this);
  if (client == firstFocusScroll_.client) return;
  // Cleared before the checks, so later resizes by the user do not move the scroll position.
  firstFocusScroll_.pending = false;
  const sys::Point now{HorzPosition(), VertPosition()};
  TWinControl* focused = TWinControl::FromHandle(sys::GetFocus());
  if (now != firstFocusScroll_.to || !focused || focused == this) return;
  // Back to where the form stood before the first focus, so that ScrollInView moves only as far as
  // the new size requires.
  SetHorzPosition(firstFocusScroll_.from.x);
  SetVertPosition(firstFocusScroll_.from.y);
  ScrollInView(focused);
}

void TCustomForm::SetActiveControl(TWinControl* c) {
  if (c == activeControl_) return;
  activeControl_ = c;
  // Without the active-window test, choosing a control on a background form would pull the focus
  // away from the form in use.
  if (c && HandleAllocated() && sys::GetActiveWindow() == Handle() && c->CanFocus())
    sys::SetFocus(c->Handle());
}

void TCustomForm::FocusControl(TWinControl* c) {
  if (!c || !c->CanFocus()) return;
  activeControl_ = c;
  sys::SetFocus(c->Handle());
}

void TCustomForm::FocusArrived(TWinControl* c) {
  focusedControl_ = c;
  // Keeps the last focused child as the one to return to, even while the form's own window holds
  // the focus.
  if (c != this) activeControl_ = c;
  FocusedControlChanged(c);
}

void TCustomForm::ControlRemoved(TWinControl* c) {
  if (activeControl_ == c) activeControl_ = nullptr;
  if (focusedControl_ == c) focusedControl_ = nullptr;
}

TWinControl* TCustomForm::FindNextControl(TWinControl* from, bool forward,
                                          bool tabStopsOnly) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), from) - list.begin());
  // std::find gives n for a control not in the list. Going forward, n - 1 makes the first step
  // wrap to 0; going back, 0 makes it wrap to n - 1.
  if (start == n) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    const int i = ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = list[i];
    // Back at the starting control, the ring has been searched in full and there is nothing else
    // to offer.
    if (c == from) break;
    if (c->CanFocus() && (!tabStopsOnly || c->TabStop())) return c;
  }
  return nullptr;
}

void TCustomForm::SelectNext(TWinControl* from, bool forward, bool tabStopsOnly) {
  if (TWinControl* next = FindNextControl(from, forward, tabStopsOnly)) FocusControl(next);
}

void TCustomForm::SelectFirst() {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  for (TWinControl* c : list)
    if (c->CanFocus() && c->TabStop()) {
      FocusControl(c);
      return;
    }
  sys::SetFocus(Handle());
}

bool TCustomForm::MoveAmongSiblings(TWinControl* from, bool forward) {
  TWinControl* parent = from ? from->Parent() : nullptr;
  if (!parent) return false;
  const auto& list = parent->TabList();
  const int n = static_cast<int>(list.size());
  const int start = static_cast<int>(std::find(list.begin(), list.end(), from) - list.begin());
  // Stops at n - 1 steps, so the walk does not come back to the starting control: with 4 siblings
  // it tries the 3 others.
  for (int step = 1; step < n; ++step) {
    TWinControl* c = list[((start + (forward ? step : -step)) % n + n) % n];
    if (c->CanFocus()) {
      FocusControl(c);
      return true;
    }
  }
  return true;
}

// Decides which keys move the focus. Tab is always used up, even when no control can take it;
// plain arrows move among siblings, but from the form itself they are reported as unused.
bool TCustomForm::DialogKeyFrom(TWinControl* from, int key, TShiftState shift) {
  const bool alt = shift & ssAlt, ctrl = shift & ssCtrl;
  if (!alt) {
    if (key == sys::VK_TAB && !ctrl) {
      SelectNext(from == this ? nullptr : from, !(shift & ssShift), true);
      return true;
    }
    if (key == sys::VK_LEFT || key == sys::VK_UP)
      return from != this && MoveAmongSiblings(from, false);
    if (key == sys::VK_RIGHT || key == sys::VK_DOWN)
      return from != this && MoveAmongSiblings(from, true);
  }
  // Enter, Escape, Ctrl+Tab and Alt combinations go to the controls in creation order.
  return DialogKey(key, shift);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (modal_) {
    // Closing a modal form amounts to answering mrCancel. The handlers are asked later, from the
    // modal loop's check.
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  // Closing the main form ends the program, whatever action other than caNone the handler chose.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    SetVisible(false);
    if (HandleAllocated()) sys::ShowWindow(Handle(), sys::SW_HIDE);
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    if (OnClose) OnClose(this, action);
  }
  // Taking the answer back keeps the modal loop running.
  if (action == caNone) modalResult_ = mrNone;
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || modal_)
    throw EInvalidOperation("Cannot make a visible window modal");
  // Shown, the form is activated: a press under way ends as its window is deactivated, and the
  // control that held the mouse hears that it lost it.
  modalResult_ = mrNone;
  modal_ = true;
  SetVisible(true);
  struct Restore {
    TCustomForm& form;
    ~Restore() {
      form.modal_ = false;
      form.SetVisible(false);
    }
  } restore{*this};
  std::function<void(sys::Message&)> dispatch;
  // Going through the application means an exception from a handler is shown while the form stays
  // open, instead of unwinding out of ShowModal.
  if (Application) dispatch = [](sys::Message& m) { Application->DispatchMessage(m); };
  const bool answered = sys::RunModalLoop(
      Handle(),
      [this] {
        // CloseModal may reset the result, so it is tested again on the next line.
        if (modalResult_ != mrNone) CloseModal();
        return modalResult_ != mrNone;
      },
      dispatch);
  if (!answered) modalResult_ = mrCancel;
  return modalResult_;
}

void TCustomForm::ShowWithStartupState() {
  int cmd = sys::GetStartupShowCommand();
  // Only wsMaximized overrides the show command the program was started with.
  if (windowState_ == wsMaximized) cmd = sys::SW_SHOWMAXIMIZED;
  SetVisible(true);
  sys::ShowWindow(Handle(), cmd);
}

void TCustomForm::Show() {
  SetVisible(true);
  sys::ShowWindow(Handle(), sys::SW_SHOWNORMAL);
}

bool TCustomForm::AssignField(const std::string& name, TComponent* object) {
  if (!fieldsListed_) {
    fields_ = Fields();
    for (const FormField& field : fields_) fieldsByName_.emplace(field.Name(), &field);
    fieldsListed_ = true;
  }
  auto it = fieldsByName_.find(name);
  if (it == fieldsByName_.end()) return false;
  // Throws EReadError through FieldCast when the object is not of the field's class; an unknown
  // name merely returns false.
  it->second->Assign(object);
  return true;
}

void TCustomForm::ApplyScaling() {
  const int screenDpi = Screen ? Screen->PixelsPerInch() : 96;
  if (screenDpi != pixelsPerInch_ && pixelsPerInch_ > 0)
    Font()->SetHeight(MulDivRound(Font()->Height(), screenDpi, pixelsPerInch_));
  // The height of any text is the font's cell height: asking for the cell needs no glyph.
  const int measured = FontRef().Handle().Metrics().height;
  // Measured after the font has been rescaled, so the ratio covers both the screen's resolution
  // and the font actually found. Equal heights, or a text height of zero, leave the controls as
  // they are.
  if (measured != textHeight_ && textHeight_ > 0) {
    for (TControl* c : Controls()) c->ChangeScale(measured, textHeight_);
  }
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::WndProc(sys::Message& m) {
  switch (m.id) {
    case sys::WM_ACTIVATE:
      if (m.code != sys::WA_INACTIVE) {
        const bool first = !everActivated_;
        const sys::Point before{HorzPosition(), VertPosition()};
        if (activeControl_ && activeControl_->CanFocus()) {
          sys::SetFocus(activeControl_->Handle());
        } else if (!everActivated_ || !activeControl_) {
          SelectFirst();
        }
        everActivated_ = true;
        // Only the first activation leaves a record. The position is read again here to learn how
        // far focusing has scrolled the form.
        if (first && HandleAllocated())
          firstFocusScroll_ = {before, {HorzPosition(), VertPosition()}, WindowSizeOf(*this), true};
      }
      return;
    case sys::WM_CLOSE:
      Close();
      return;
    case sys::WM_SIZE:
      if (m.code == sys::SIZE_MINIMIZED) return;
      Resized();
      return;
    default:
      TScrollingWinControl::WndProc(m);
  }
}

// TApplication --------------------------------------------------------------------------------

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  sys::CreateParams p;
  // This window is never shown; it receives system-wide messages and owns the forms' windows. Its
  // procedure captures this object, so the destructor must destroy it.
  p.messageOnly = true;
  p.proc = [this](sys::Message& m) { AppWndProc(m); };
  handle_ = sys::CreateWindowEx(p);
  taskbarCreated_ = sys::RegisterWindowMessageA("TaskbarCreated");
}

TApplication::~TApplication() {
  // Owned components go first, while the window that owns the forms' windows still exists. The
  // window system may already be gone at exit, hence the test below.
  DestroyComponents();
  if (handle_ && sys::WindowSystem::IsInitialized()) sys::DestroyWindow(handle_);
}

void TApplication::SetTitle(const std::string& t) {
  title_ = t;
  sys::WindowSystem::Get().SetApplicationTitle(t);
}

void TApplication::SetIcon(std::vector<sys::IconImage> icons) {
  sys::WindowSystem::Get().SetApplicationIcon(std::move(icons));
}

void TApplication::AppWndProc(sys::Message& m) {
  // The session's end ends the program at once: the loop stops after this message, and a modal
  // loop under way stops too, as the quit it comes with is posted.
  if (m.id == sys::WM_ENDSESSION && m.flag) terminated_ = true;
  // Registration gives 0 on failure, and the test for it keeps a message numbered 0 from being
  // taken for the taskbar's. Otherwise a new taskbar is announced to the same listeners as a
  // settings change.
  if (m.id == sys::WM_WININICHANGE || (taskbarCreated_ && m.id == taskbarCreated_)) {
    for (auto& f : OnSettingsChange) f();
  }
  sys::DefWindowProcA(m);
}

// The form is read before it can become the main form, so one whose reading throws is not kept as
// such. Only the main form gets its window here.
void TApplication::BuildForm(TCustomForm* form) {
  if (FormReader) FormReader(*form);
  if (!mainForm_) {
    mainForm_ = form;
    form->HandleNeeded();
  }
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->ShowWithStartupState();
  while (!terminated_) HandleMessage();
}

// Returns false for WM_QUIT alone; a key used up by a control still gives true. Exceptions from
// handlers pass through to the caller.
bool TApplication::ProcessMessage(sys::Message& m) {
  if (m.id == sys::WM_QUIT) {
    terminated_ = true;
    return false;
  }
  if (m.id == sys::WM_KEYDOWN || m.id == sys::WM_SYSKEYDOWN || m.id == sys::WM_CHAR ||
      m.id == sys::WM_SYSCHAR) {
    // A key used up here is not translated either, so a key press handled by the control produces
    // no character message.
    if (TWinControl* c = TWinControl::FromHandle(m.window); c && c->PreProcessKey(m)) return true;
  }
  sys::TranslateMessage(m);
  sys::DispatchMessageA(m);
  return true;
}

bool TApplication::HandleMessage() {
  sys::Message m;
  // Taking the next message is the loop's own work, not a handler's: when that fails (no memory
  // to present the window or to read the input), it would fail again at once, turn after turn,
  // so the failure ends the loop and goes to its caller.
  if (!sys::GetMessageA(m)) {
    terminated_ = true;
    return false;
  }
  DispatchMessage(m);
  return !terminated_;
}

// Keeps one failing handler from ending the loop. The result of ProcessMessage can be dropped
// because a quit is also recorded in terminated_.
void TApplication::DispatchMessage(sys::Message& m) {
  try {
    ProcessMessage(m);
  } catch (const std::exception& e) {
    HandleException(e);
  }
}

// False means no help handler took the request, although the user has been told so.
bool TApplication::HelpContext(int context) {
  if (OnHelp) return OnHelp(context);
  MessageBox("No help is available for topic " + std::to_string(context) + ".", title_,
             sys::MB_OK | sys::MB_ICONINFORMATION);
  return false;
}

// Handles what is already waiting and returns without blocking. A quit ends it early with
// terminated_ set, so the outer loop stops as well.
void TApplication::ProcessMessages() {
  sys::Message m;
  // As in HandleMessage, a failure to take a message goes to the caller.
  while (sys::PeekMessageA(m)) {
    // Inside the loop, so the messages behind a failing one are still handled.
    try {
      if (!ProcessMessage(m)) return;
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
}

void TApplication::Terminate() {
  // Only posts the quit: the caller continues, and terminated_ is set when the message is taken
  // from the queue.
  sys::PostQuitMessage(0);
}

void TApplication::HandleException(const std::exception& e) noexcept {
  // EAbort ends an operation silently, so it is not shown.
  if (dynamic_cast<const EAbort*>(&e)) return;
  ShowException(e);
}

void TApplication::ShowException(const std::exception& e) noexcept {
  try {
    std::string text = e.what();
    // Adds a full stop unless the text ends in one or in a character that sorts before it: "Disk
    // full" becomes "Disk full." and "Stop!" stays. The cast makes bytes above 127 count as large
    // values where char is signed.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    // The box runs a message loop of its own, in which the same error can occur again. A text
    // already on display further up the stack is not shown twice.
    for (const ShownError* shown = shownErrors_; shown; shown = shown->outer)
      if (shown->text == text) return;
    // The list lives on the stack, each entry pointing to the box it was opened over. Unlink is
    // declared after the entry and so removes it before it goes out of scope, even when MessageBox
    // throws.
    const ShownError mine{text, shownErrors_};
    shownErrors_ = &mine;
    struct Unlink {
      const ShownError*& list;
      ~Unlink() { list = list->outer; }
    } unlink{shownErrors_};
    MessageBox(text, title_, sys::MB_OK | sys::MB_ICONERROR);
  } catch (...) {
    // No memory for the text: the message as it stands goes to standard error, where the box
    // would have put it too, with nothing allocated on the way.
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), e.what());
  }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // The active window becomes the owner, which keeps the box in front of it.
  return sys::MessageBoxA(sys::GetActiveWindow(), text, caption, flags);
}

// TScreen -------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* owner) : TComponent(owner), pixelsPerInch_(sys::GetScreenDpi()) {}

TWinControl* TScreen::ActiveControl() const {
  // Looked up from the system's focus at each call, so there is no stored pointer to go stale.
  return TWinControl::FromHandle(sys::GetFocus());
}
