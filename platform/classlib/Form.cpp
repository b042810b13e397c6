// TCustomForm: a top-level window of controls, its focus and keys, shown alone or modally.
#include "Forms.h"

#include <algorithm>
#include <cstdint>

#include "Environment.h"
#include "FormAccessible.h"
#include "Keys.h"
#include "ModalLoop.h"
#include "PropertyRanges.h"
#include "Scaling.h"
#include "TypInfo.h"
#include "WindowSystem.h"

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

// A form starts hidden, since ShowModal refuses one that is already visible and the showing
// methods set the flag themselves.
TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
  SetVisible(false);
  SetParentFont(false);
  controlStyle_ |= csAcceptsControls;
}

TCustomForm::~TCustomForm() {
  // Both pointers go first, so nothing run by the teardown below can follow them to a control that
  // is being destroyed.
  activeControl_ = focusedControl_ = nullptr;
  BeginTearDown();
  // Owned components are destroyed here and not left to the base destructor, which runs when the
  // members of this class, such as the field tables, are already gone.
  DestroyComponents();
}

const ClassInfo* TCustomForm::Info() const {
  return &StaticInfo();
}

void TCustomForm::CreateParams(sys::CreateParams& p) {
  TWinControl::CreateParams(p);
  // Whatever the base set as parent is dropped, which makes this a top-level window. The
  // application's hidden window, if there is one, becomes its owner instead.
  p.parent = nullptr;
  p.rect = {0, 0, Width(), Height()};
  if (Application) p.owner = Application->Handle();
}

void TCustomForm::TextChanged(const std::string&) {
  if (HandleAllocated()) sys::SetWindowTextA(Handle(), Caption());
}

// Turns a client width into an outer one by adding what currently lies between the two: for w =
// 300 with Width() 216 and ClientWidth() 200 the result is 316. The sum is taken in 64 bits, so a
// very large w cannot overflow before ClampExtent sees it.
void TCustomForm::SetClientWidth(int w) {
  SetWidth(sys::ClampExtent(std::int64_t{w} + Width() - ClientWidth()));
}
void TCustomForm::SetClientHeight(int h) {
  SetHeight(sys::ClampExtent(std::int64_t{h} + Height() - ClientHeight()));
}

// Measures what the frame adds around the client area, which Resized later adds back. An outer
// size of 816 x 639 around a client of 800 x 600 gives a frame_ of 16 x 39.
void TCustomForm::HandleCreated() {
  const sys::Size outer = Handle()->OuterSize();
  const sys::Rect client = Handle()->WindowRect();  // scroll bars included
  frame_ = {outer.cx - client.Width(), outer.cy - client.Height()};
}

void TCustomForm::Resized() {
  // The host decides the client size; the outer size follows it with the frame kept.
  if (HandleAllocated()) {
    // The window's own rectangle: the client area with any scroll bars.
    const sys::Rect client = Handle()->WindowRect();
    width_ = client.Width() + frame_.cx;
    height_ = client.Height() + frame_.cy;
  }
  // The controls are aligned to the new size before the scroll is worked out again, because that
  // depends on where the focused control now lies.
  AlignControls();
  RedoFirstFocusScroll();
}

// The client area with any scroll bars, as the host gave it.
static sys::Size WindowSizeOf(TCustomForm& f) {
  const sys::Rect& r = f.Handle()->WindowRect();
  return {r.Width(), r.Height()};
}

// Repeats, once, the scrolling that the first activation did to bring the focused control into
// view, when the window then turns out to have another size. WndProc records the positions before
// and after that scroll and the size it was done for.
void TCustomForm::RedoFirstFocusScroll() {
  if (!firstFocusScroll_.pending || !HandleAllocated()) return;
  const sys::Size client = WindowSizeOf(*this);
  // An unchanged size leaves the record pending for a later resize. The first real change uses it
  // up, even if the checks below then decide against scrolling.
  if (client == firstFocusScroll_.client) return;
  firstFocusScroll_.pending = false;
  const sys::Point now{HorzPosition(), VertPosition()};
  TWinControl* focused = TWinControl::FromHandle(sys::GetFocus());
  // A position other than the recorded one means something has scrolled since, and that must not
  // be undone. The form itself having the focus leaves nothing to bring into view.
  if (now != firstFocusScroll_.to || !focused || focused == this) return;
  SetHorzPosition(firstFocusScroll_.from.x);
  SetVertPosition(firstFocusScroll_.from.y);
  ScrollInView(focused);
}

// Remembers the control, or none for null, and moves the focus only when this form's window is
// already the active one. Otherwise the WM_ACTIVATE branch of WndProc gives it the focus later.
void TCustomForm::SetActiveControl(TWinControl* c) {
  if (c == activeControl_) return;
  activeControl_ = c;
  if (c && HandleAllocated() && sys::GetActiveWindow() == Handle() && c->CanFocus())
    sys::SetFocus(c->Handle());
}

void TCustomForm::FocusControl(TWinControl* c) {
  if (!c || !c->CanFocus()) return;
  // Set only after the CanFocus test, so a refused control leaves the earlier choice in place.
  activeControl_ = c;
  sys::SetFocus(c->Handle());
}

void TCustomForm::FocusArrived(TWinControl* c) {
  focusedControl_ = c;
  // Focus landing on the form itself does not replace the remembered child, which therefore gets
  // the focus back at the next activation.
  if (c != this) activeControl_ = c;
  FocusedControlChanged(c);
}

// Must run before a control goes away, as WndProc calls methods on activeControl_. The pointer is
// only compared here, not followed.
void TCustomForm::ControlRemoved(TWinControl* c) {
  if (activeControl_ == c) activeControl_ = nullptr;
  if (focusedControl_ == c) focusedControl_ = nullptr;
}

// True means the application was asked, not that any help was found: the result of HelpContext is
// not passed on.
bool TCustomForm::RequestHelp(int context) {
  if (!Application) return false;
  Application->HelpContext(context);
  return true;
}

bool TCustomForm::ReportError(const std::exception& e) noexcept {
  if (!Application) return false;
  Application->HandleException(e);
  return true;
}

// Gives null when the control's form is absent or is not a TCustomForm. The control itself must
// not be null.
TCustomForm* GetParentForm(const TControl* c) {
  return dynamic_cast<TCustomForm*>(c->Form());
}

// Walks the tab order as a ring from the given control and returns the first other one that can
// take the focus, or null after a full turn without one.
TWinControl* TCustomForm::FindNextControl(TWinControl* from, bool forward,
                                          bool tabStopsOnly) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), from) - list.begin());
  // A null or unlisted start is placed one step before the wanted end. With n = 3, going forward
  // starts at 2 and first tries 0; going back starts at 0 and first tries 2.
  if (start == n) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative in C++, hence the added n: start 0, two steps
    // back, n = 3 gives -2, then 1.
    const int i = ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = list[i];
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
  // With no tab stop available the form's own window takes the focus.
  sys::SetFocus(Handle());
}

// Serves the arrow keys within one parent and, unlike Tab, does not ask for TabStop. False means
// there is no parent; finding no other sibling to focus still returns true, so the key counts as
// used.
bool TCustomForm::MoveAmongSiblings(TWinControl* from, bool forward) {
  TWinControl* parent = from ? from->Parent() : nullptr;
  if (!parent) return false;
  const auto& list = parent->TabList();
  const int n = static_cast<int>(list.size());
  const int start = static_cast<int>(std::find(list.begin(), list.end(), from) - list.begin());
  for (int step = 1; step < n; ++step) {
    TWinControl* c = list[((start + (forward ? step : -step)) % n + n) % n];
    if (c->CanFocus()) {
      FocusControl(c);
      return true;
    }
  }
  return true;
}

bool TCustomForm::DialogKeyFrom(TWinControl* from, int key, TShiftState shift) {
  const bool alt = shift & ssAlt, ctrl = shift & ssCtrl;
  if (!alt) {
    if (key == sys::VK_TAB && !ctrl) {
      // The form is passed as null, which FindNextControl treats as unlisted: Tab then goes to the
      // first candidate and Shift+Tab to the last.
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
    // Only the answer is set here. The modal loop's check sees it and calls CloseModal, which asks
    // the handlers, so they are not asked twice.
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    SetVisible(false);
    if (HandleAllocated()) sys::ShowWindow(Handle(), sys::SW_HIDE);
  }
}

// Asks the handlers whether a modal answer may stand. A refusal from either one puts the result
// back to mrNone, and the loop in ShowModal carries on.
void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    if (OnClose) OnClose(this, action);
  }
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
  // The destructor runs on every way out, an exception included, so the form is not left marked
  // modal and visible.
  struct Restore {
    TCustomForm& form;
    ~Restore() {
      form.modal_ = false;
      form.SetVisible(false);
    }
  } restore{*this};
  std::function<void(sys::Message&)> dispatch;
  if (Application) dispatch = [](sys::Message& m) { Application->DispatchMessage(m); };
  const bool answered = sys::RunModalLoop(
      Handle(),
      [this] {
        if (modalResult_ != mrNone) CloseModal();
        return modalResult_ != mrNone;
      },
      dispatch);
  // A loop that ended without an answer, as when the program is quitting, counts as cancelled.
  if (!answered) modalResult_ = mrCancel;
  return modalResult_;
}

void TCustomForm::ShowWithStartupState() {
  int cmd = sys::GetStartupShowCommand();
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
    // Listed on first use and not in the constructor, where the virtual Fields() would not yet
    // reach the derived class. The map points into fields_, so that vector must not change
    // afterwards.
    fields_ = Fields();
    for (const FormField& field : fields_) fieldsByName_.emplace(field.Name(), &field);
    fieldsListed_ = true;
  }
  auto it = fieldsByName_.find(name);
  if (it == fieldsByName_.end()) return false;
  it->second->Assign(object);
  return true;
}

// Scales the font first, then the controls by the text height it really gives. Designed at 96 and
// shown at 144, a font height of -12 becomes -18; if the text then measures 20 against a designed
// 13, the controls scale by 20/13.
void TCustomForm::ApplyScaling() {
  const int screenDpi = Screen ? Screen->PixelsPerInch() : 96;
  if (screenDpi != pixelsPerInch_ && pixelsPerInch_ > 0)
    Font()->SetHeight(MulDivRound(Font()->Height(), screenDpi, pixelsPerInch_));
  // The height of any text is the font's cell height: asking for the cell needs no glyph.
  const int measured = FontRef().Handle().Metrics().height;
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
        // Taken before the focus moves, because focusing a control may scroll the form to show it.
        const sys::Point before{HorzPosition(), VertPosition()};
        // On later activations a remembered control that cannot take the focus just now is kept
        // and nothing else is chosen; SelectFirst is for the first activation or when none is
        // remembered.
        if (activeControl_ && activeControl_->CanFocus()) {
          sys::SetFocus(activeControl_->Handle());
        } else if (!everActivated_ || !activeControl_) {
          SelectFirst();
        }
        everActivated_ = true;
        if (first && HandleAllocated())
          firstFocusScroll_ = {before, {HorzPosition(), VertPosition()}, WindowSizeOf(*this), true};
      }
      return;
    case sys::WM_CLOSE:
      Close();
      return;
    case sys::WM_SIZE:
      // A minimized window has no useful client size, so the last size and layout are kept.
      if (m.code == sys::SIZE_MINIMIZED) return;
      Resized();
      return;
    default:
      TScrollingWinControl::WndProc(m);
  }
}

std::unique_ptr<ControlAccessible> TCustomForm::MakeAccessible() {
  return std::make_unique<FormAccessible>(*this);
}
