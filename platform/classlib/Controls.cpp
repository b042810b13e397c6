/*
 * Runs the tree of controls: parenting, native windows, alignment, painting, and the routing of
 * mouse and keys. Handle makes a window on first need, parents before children, and installs a
 * procedure that leads to WndProc, which passes mouse input to a graphic child or handles it
 * itself and paints graphic children over its own background. Keys pass through PreProcessKey,
 * which may offer them to the form. Changes of bounds, visibility or alignment lead to
 * AlignControls, where aligning_ stops recursion. g_captureControl, shared by all windows, records
 * which control holds the mouse.
 */
#include "Controls.h"

#include <algorithm>
#include <utility>

#include "Forms.h"
#include "Keys.h"
#include "PropertyRanges.h"
#include "Scaling.h"
#include "SysColors.h"
#include "TypInfo.h"
#include "WindowSystem.h"

namespace {

TControl* g_captureControl = nullptr;

// Alt is taken from the modifiers because the MK_ flags of a mouse message have no bit for it.
// ssDouble is not set here; HandleMouseMessage adds it for a double-click.
TShiftState ShiftFromMouse(const sys::Message& m) {
  TShiftState s = 0;
  if (m.keyState & sys::MK_SHIFT) s |= ssShift;
  if (m.keyState & sys::MK_CONTROL) s |= ssCtrl;
  if (m.modifiers & sys::kModAlt) s |= ssAlt;
  if (m.keyState & sys::MK_LBUTTON) s |= ssLeft;
  if (m.keyState & sys::MK_RBUTTON) s |= ssRight;
  if (m.keyState & sys::MK_MBUTTON) s |= ssMiddle;
  return s;
}

TShiftState ShiftFromKeys(unsigned modifiers) {
  TShiftState s = 0;
  if (modifiers & sys::kModShift) s |= ssShift;
  if (modifiers & sys::kModCtrl) s |= ssCtrl;
  if (modifiers & sys::kModAlt) s |= ssAlt;
  return s;
}

// Relies on the button and move messages having consecutive ids, with the move first and the
// middle double-click last, as in Win32.
bool IsMouseMessage(unsigned id) { return id >= sys::WM_MOUSEMOVE && id <= sys::WM_MBUTTONDBLCLK; }

TColor ReadColorProp(const PropertyValue& v) {
  if (v.kind == PropertyValue::Kind::Integer) return v.integer;
  TColor c;
  if (!IdentToColor(ReadIdent(v), c)) InvalidPropertyValue();
  return c;
}

// A position in the parent's tab order; beyond the last is the last, and no parent holds more
// windowed children than a coordinate counts.
constexpr IntRange kTabOrderRange{0, sys::kMaxCoord};

const EnumNames<TAlign> kAlignNames = {{"alNone", alNone},   {"alTop", alTop},
                                       {"alBottom", alBottom}, {"alLeft", alLeft},
                                       {"alRight", alRight}, {"alClient", alClient}};

}  // namespace

const ClassInfo& TControl::StaticInfo() {
  static const ClassInfo info("TControl", nullptr, nullptr,
                             {
                                 IntProp("Left", &TControl::SetLeft, kPositionRange),
                                 IntProp("Top", &TControl::SetTop, kPositionRange),
                                 IntProp("Width", &TControl::SetWidth, kSizeRange),
                                 IntProp("Height", &TControl::SetHeight, kSizeRange),
                                 EnumProp("Align", &TControl::SetAlign, kAlignNames),
                                 BoolProp("Visible", &TControl::SetVisible),
                                 BoolProp("Enabled", &TControl::SetEnabled),
                                 StringProp("Caption", &TControl::SetCaption),
                                 SubProp("Font", &TControl::Font),
                                 BoolProp("ParentFont", &TControl::SetParentFont),
                                 Prop<TControl, TColor>("Color", &TControl::SetColor, &ReadColorProp),
                                 BoolProp("ParentColor", &TControl::SetParentColor),
                                 EventProp("OnClick", &TControl::SetOnClick),
                             });
  return info;
}

const ClassInfo& TWinControl::StaticInfo() {
  static const ClassInfo info("TWinControl", &TControl::StaticInfo(), nullptr,
                              {
                                  IntProp("TabOrder", &TWinControl::SetTabOrder, kTabOrderRange),
                                  BoolProp("TabStop", &TWinControl::SetTabStop),
                              });
  return info;
}

TControl* CaptureControl() { return g_captureControl; }
void SetCaptureControl(TControl* c) {
  // Recorded before the native calls, because they can send WM_CAPTURECHANGED to the window losing
  // the mouse. Its handler then sees the new holder and does not clear it by mistake.
  g_captureControl = c;
  if (!c) {
    if (sys::GetCapture()) sys::ReleaseCapture();
    return;
  }
  // A graphic control has no window, so its parent's window captures for it and WndProc passes the
  // input on. Without a parent, the control is just recorded.
  TWinControl* w = dynamic_cast<TWinControl*>(c);
  if (!w) w = c->Parent();
  if (w) sys::SetCapture(w->Handle());
}

// TControl ------------------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] {
    if (!inFontSync_) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (g_captureControl == this) g_captureControl = nullptr;
  if (parent_) parent_->RemoveControl(this);
}

const ClassInfo* TControl::Info() const { return &StaticInfo(); }

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Leaving comes before entering, so the control is never in two lists at once. For a windowed
  // control this also destroys its window; InsertControl makes a new one if the new parent already
  // has a window.
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
  if (parent) parent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Held within the coordinate range, so that no edge computed from them overflows.
  left = sys::ClampCoord(left);
  top = sys::ClampCoord(top);
  width = sys::ClampExtent(width);
  height = sys::ClampExtent(height);
  // Compared after clamping, so repeating an out-of-range request is no change either. This also
  // ends the chain when an alignment pass gives a child the bounds it already has.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  BoundsChanged();
  RequestAlign();
  if (parent_) parent_->ChildLayoutChanged();
}

void TControl::RequestAlign() {
  // While the parent is aligning, its own SetBounds calls come back here; starting another pass
  // for each of them would be wasted.
  if (parent_ && align_ != alNone && !parent_->aligning_) parent_->AlignControls();
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  RequestAlign();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  if (!v) Invalidate();
  visible_ = v;
  VisibleChanged();
  if (v) Invalidate();
  RequestAlign();
  if (parent_) parent_->ChildLayoutChanged();
}

void TControl::VisibleChanged() {}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  EnabledChanged();
}

void TControl::EnabledChanged() { Invalidate(); }

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetCaption(const std::string& text) {
  if (text == caption_) return;
  const std::string before = std::exchange(caption_, text);
  TextChanged(before);
}

void TControl::SetParentFont(bool v) {
  if (v == parentFont_) return;
  parentFont_ = v;
  if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  inFontSync_ = true;
  font_.Assign(parent_->font_);
  inFontSync_ = false;
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetColor(TColor c) {
  if (c == color_) {
    parentColor_ = false;
    return;
  }
  color_ = c;
  parentColor_ = false;
  Invalidate();
}

void TControl::SetParentColor(bool v) {
  if (v == parentColor_) return;
  parentColor_ = v;
  if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_) return;
  // Written directly, since SetColor would clear parentColor_ and end the link that is being
  // followed here.
  color_ = parent_->color_;
  Invalidate();
}

bool TControl::MouseCapture() const { return g_captureControl == this; }

void TControl::SetMouseCapture(bool capture) {
  // A control that does not hold the mouse returns here when asked to let go, so it cannot take
  // the capture away from another control.
  if (capture == MouseCapture()) return;
  SetCaptureControl(capture ? this : nullptr);
}

void TControl::Invalidate() {
  InvalidateArea({0, 0, width_, height_});
}

void TControl::InvalidateArea(const sys::Rect& r) {
  if (!parent_ || !parent_->HandleAllocated() || width_ <= 0 || height_ <= 0) return;
  if (!visible_) return;
  const sys::Rect bounds = BoundsRect();
  const sys::Rect area = r.Offset(bounds.TopLeft()).Intersect(bounds);
  if (!area.IsEmpty()) sys::InvalidateRect(parent_->Handle(), &area);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TControl::MouseMove(TShiftState, int, int) {}
void TControl::MouseUp(TMouseButton, TShiftState, int, int) {}

bool TControl::DialogChar(char32_t, TShiftState) { return false; }
bool TControl::DialogKey(int, TShiftState) { return false; }

void TControl::Paint(TCanvas&) {}

void TControl::Loaded() { TComponent::Loaded(); }

void TControl::ChangeScale(int m, int d) {
  const ScaledBounds b = ScaleBounds(left_, top_, width_, height_, m, d);
  SetBounds(b.left, b.top, b.width, b.height);
  // A font that follows the parent is skipped, as it is copied when the parent's own font changes.
  // An own font of size 10 scaled by 144 / 96 becomes 15.
  if (!parentFont_) {
    inFontSync_ = true;
    font_.SetSize(ScaleValue(font_.Size(), m, d));
    inFontSync_ = false;
  }
}

// Turns a mouse message, with its point already in this control's coordinates, into the typed
// handlers. The left button also drives capture and clicks; the right and middle ones just report
// down and up.
void TControl::HandleMouseMessage(sys::Message& m) {
  const TShiftState shift = ShiftFromMouse(m);
  const int x = m.pt.x, y = m.pt.y;
  switch (m.id) {
    case sys::WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case sys::WM_LBUTTONDOWN:
    case sys::WM_LBUTTONDBLCLK: {
      const bool dbl = m.id == sys::WM_LBUTTONDBLCLK;
      // Taken at the press, so that the release arrives here even when the pointer has left the
      // control by then.
      if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
      if (controlStyle_ & csClickEvents) clicked_ = true;
      if (dbl && (controlStyle_ & csDoubleClicks)) DblClick();
      // A double-click is also reported as a press, marked with ssDouble. As clicked_ was set for
      // it too, its release can fire a further Click.
      MouseDown(mbLeft, shift | (dbl ? unsigned{ssDouble} : 0u), x, y);
      break;
    }
    case sys::WM_LBUTTONUP:
      if (controlStyle_ & csCaptureMouse) SetMouseCapture(false);
      if (clicked_) {
        // Cleared before Click, so that messages handled inside the click handler cannot fire the
        // same press again.
        clicked_ = false;
        // Letting go outside cancels the click: on a control 80 wide, a release at x = 90 gives
        // MouseUp but no Click.
        if (ClientRect().Contains({x, y})) Click();
      }
      MouseUp(mbLeft, shift, x, y);
      break;
    case sys::WM_RBUTTONDOWN:
    case sys::WM_RBUTTONDBLCLK:
      MouseDown(mbRight, shift, x, y);
      break;
    case sys::WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      break;
    case sys::WM_MBUTTONDOWN:
    case sys::WM_MBUTTONDBLCLK:
      MouseDown(mbMiddle, shift, x, y);
      break;
    case sys::WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      break;
    default:
      break;
  }
}

// TWinControl ---------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Children that are parented here but owned elsewhere are detached, not deleted. Each
// SetParent(nullptr) takes one off controls_ through RemoveControl, which is what ends the loop.
TWinControl::~TWinControl() {
  // Children first, while this control still exists for them to leave.
  DestroyComponents();
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  DestroyHandle();
}

const ClassInfo* TWinControl::Info() const { return &StaticInfo(); }

// Handle stores the control in the window's user data and DestroyHandle clears it. The cast is
// unchecked, so the window's user data must be null or a TWinControl.
TWinControl* TWinControl::FromHandle(sys::HWND w) {
  return w ? static_cast<TWinControl*>(w->UserData()) : nullptr;
}

void TWinControl::CreateParams(sys::CreateParams& p) {
  p.parent = parent_ ? parent_->Handle() : nullptr;
  p.rect = BoundsRect();
  p.text = Caption();
  p.style = sys::WS_DBLCLKS | (tabStop_ ? unsigned{sys::WS_TABSTOP} : 0u);
}

sys::HWND TWinControl::CreateWindowHandle(const sys::CreateParams& p) {
  return sys::CreateWindowEx(p);
}

sys::HWND TWinControl::Handle() {
  if (handle_) return handle_;
  // Making the parent's window runs CreateChildHandles there, which can call Handle on this very
  // control. The second test of handle_ prevents a second window.
  if (parent_) parent_->Handle();
  if (handle_) return handle_;  // the parent's creation made ours
  sys::CreateParams p;
  CreateParams(p);
  p.userData = this;
  sys::HWND w = CreateWindowHandle(p);
  // The window class's own procedure is saved before ours replaces it. CallDefault forwards to it
  // and DestroyHandle puts it back.
  defaultProc_ = w->Proc();
  w->SetUserData(this);
  // An error escaping a handler is reported here, so that the window system's own procedures
  // (a list box in the middle of a click) go on undisturbed.
  w->SetProc([this](sys::Message& m) {
    try {
      WndProc(m);
    } catch (const std::exception& e) {
      if (!Application) throw;
      Application->HandleException(e);
    }
  });
  // Set before the steps below, since children ask for this handle while making their own windows;
  // were it still null, they would start a second window for this control.
  handle_ = w;
  // A window without a parent is not shown at this point, even if the control is marked visible.
  if (parent_ && Visible()) sys::ShowWindow(w, sys::SW_SHOWNA);
  if (!Enabled()) sys::EnableWindow(w, false);
  HandleCreated();
  CreateChildHandles();
  // The native window decides the client area (less borders and frames): align to it.
  AlignControls();
  return handle_;
}

void TWinControl::CreateChildHandles() {
  // Each new child window goes on top of those made before it, so later ones lie above.
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->Handle();
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Called while handle_ is still valid, so an override can read state back from the native
  // window.
  HandleDestroying();
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->handle_ = nullptr;
  sys::HWND w = handle_;
  // The links are cut before the window goes. With the pointer cleared and the class's procedure
  // restored, messages sent during destruction no longer reach WndProc.
  handle_ = nullptr;
  w->SetUserData(nullptr);
  w->SetProc(defaultProc_);
  sys::DestroyWindow(w);
}

sys::Rect TWinControl::ClientRect() const {
  // The native client area can be smaller than the control because of borders. Until a window
  // exists, the full width and height stand in for it.
  if (handle_) return handle_->ClientRect();
  return TControl::ClientRect();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  left = sys::ClampCoord(left);
  top = sys::ClampCoord(top);
  width = sys::ClampExtent(width);
  height = sys::ClampExtent(height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // Unlike TControl's version, no repaint is requested around the change; moving the native window
  // leaves that to the window system.
  UpdateNativeBounds();
  BoundsChanged();
  RequestAlign();
  if (parent_) parent_->ChildLayoutChanged();
  // With a window, the resize arrives as WM_SIZE and WndProc calls Resized. Without one no such
  // message comes, so the children are laid out from here.
  if (!handle_) Resized();
}

void TWinControl::UpdateNativeBounds() {
  if (handle_ && parent_) sys::MoveWindow(handle_, left_, top_, width_, height_);
}

void TWinControl::Invalidate() {
  if (handle_) sys::InvalidateRect(handle_, nullptr);
}

void TWinControl::VisibleChanged() {
  if (handle_ && parent_) sys::ShowWindow(handle_, Visible() ? sys::SW_SHOWNA : sys::SW_HIDE);
}

void TWinControl::EnabledChanged() {
  if (handle_) sys::EnableWindow(handle_, Enabled());
  Invalidate();
}

void TWinControl::FontChanged() {
  Invalidate();
  // Each child checks its own parentFont_. A windowed child that copies the font comes back
  // through this method for its own children, so the change travels down the tree.
  for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::InsertControl(TControl* c) {
  // Must come first: the child's Handle, ParentFontChanged, ParentColorChanged and Invalidate all
  // read parent_.
  c->parent_ = this;
  controls_.push_back(c);
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    tabList_.push_back(w);
    // If this control has no window yet, the child's is left until CreateChildHandles.
    if (handle_) w->Handle();
  }
  c->ParentFontChanged();
  c->ParentColorChanged();
  c->Invalidate();
  if (c->Align() != alNone) AlignControls();
  ChildLayoutChanged();
}

void TWinControl::RemoveControl(TControl* c) {
  // Released while the child is still linked, so that a press in progress does not leave the
  // capture pointing at a removed control.
  if (g_captureControl == c) SetCaptureControl(nullptr);
  // Has to precede the unlinking, because a graphic child repaints through its parent's window.
  c->Invalidate();
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), c), tabList_.end());
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    // The form is told while the control's window still exists and parent_ is still set.
    if (TCustomForm* f = ParentForm()) f->ControlRemoved(w);
    w->DestroyHandle();
  }
  c->parent_ = nullptr;
  ChildLayoutChanged();
}

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  const auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  // While a form is being read, later siblings may not exist yet and the position would be cut
  // short: order 3 with one sibling present would land at 1.
  if (IsLoading()) {
    // Applied when the parent's reading is finished.
    pendingTabOrder = order;
    return;
  }
  MoveInTabOrder(order);
}

void TWinControl::MoveInTabOrder(int order) {
  if (!parent_) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || order < 0) return;
  list.erase(it);
  // Positions count without the control itself. Moving B to 2 in A, B, C, D leaves A, C, D and
  // gives A, C, B, D, so B ends at index 2; order 9 would be cut to 3, the end.
  const int at = std::min<int>(order, static_cast<int>(list.size()));
  list.insert(list.begin() + at, this);
}

// A container comes directly before its own descendants. Hidden, disabled and non-tab-stop
// controls are included, so the caller has to filter them.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& out) const {
  for (TWinControl* c : tabList_) {
    out.push_back(c);
    c->GetTabOrderList(out);
  }
}

// One hidden or disabled ancestor is enough to refuse the focus, and the topmost ancestor must be
// a form.
bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return ParentForm() != nullptr;
}

bool TWinControl::Focused() const { return handle_ && sys::GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (TCustomForm* f = ParentForm())
    f->FocusControl(this);
  else if (CanFocus())
    sys::SetFocus(Handle());
}

TControl* TWinControl::GraphicControlAt(sys::Point p) const {
  // Searched backwards because PaintControls draws in list order, so the last match is the one
  // seen on top. Windowed children are skipped, as they receive mouse messages through their own
  // windows.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c)) continue;
    if (c->Visible() && c->Enabled() && c->BoundsRect().Contains(p)) return c;
  }
  return nullptr;
}

void TWinControl::KeyDown(int&, TShiftState) {}
void TWinControl::KeyPress(char32_t&) {}

// The window is asked afresh on each call and answers before SendMessageA returns. If no window
// exists yet, Handle makes one.
unsigned TWinControl::DialogCode() {
  sys::Message m;
  m.id = sys::WM_GETDLGCODE;
  sys::SendMessageA(Handle(), m);
  return static_cast<unsigned>(m.result);
}

bool TWinControl::PreProcessKey(sys::Message& m) {
  const TShiftState shift = ShiftFromKeys(m.modifiers);
  TCustomForm* form = ParentForm();
  switch (m.id) {
    case sys::WM_KEYDOWN:
    case sys::WM_SYSKEYDOWN: {
      // The handler gets a copy by reference and sets it to 0 to use the key up. Another value
      // changes just the dialog handling below; the native window would still receive the key in
      // m.
      int key = m.key;
      KeyDown(key, shift);
      if (key == 0 && m.key != 0) return true;  // the control used the key up
      if (!form) return false;
      const unsigned code = DialogCode();
      bool offer = false;
      // A dialog key is offered to the form unless the control claims it through its dialog code.
      // An edit that wants arrows keeps VK_LEFT, for example, while VK_TAB still moves on. Keys
      // not listed are offered just with Alt held.
      switch (key) {
        case sys::VK_TAB:
          offer = !(code & (sys::DLGC_WANTTAB | sys::DLGC_WANTALLKEYS));
          break;
        case sys::VK_LEFT:
        case sys::VK_RIGHT:
        case sys::VK_UP:
        case sys::VK_DOWN:
          offer = !(code & (sys::DLGC_WANTARROWS | sys::DLGC_WANTALLKEYS));
          break;
        case sys::VK_RETURN:
        case sys::VK_ESCAPE:
          offer = !(code & sys::DLGC_WANTALLKEYS);
          break;
        default:
          offer = (shift & ssAlt) != 0;
      }
      if (key == sys::VK_F4 && (shift & ssAlt)) return false;  // the system's close
      return offer && form->DialogKeyFrom(this, key, shift);
    }
    case sys::WM_CHAR: {
      char32_t ch = m.ch;
      KeyPress(ch);
      if (ch == 0) return true;
      // Codes below 32 are control characters, such as 9 for Tab and 13 for Enter, and cannot be
      // accelerators.
      if (form && !(DialogCode() & (sys::DLGC_WANTCHARS | sys::DLGC_WANTALLKEYS)) && ch >= 32)
        return form->DialogChar(ch, shift);
      return false;
    }
    case sys::WM_SYSCHAR:
      if (m.ch == U' ') return false;  // Alt+Space stays with the system
      return form && form->DialogChar(m.ch, shift | ssAlt);
    default:
      return false;
  }
}

namespace {

// Offers a key to the children that can take it, graphic ones first, then windowed ones, each
// in creation order. A hidden or disabled child is passed over with everything inside it.
template <typename Offer>
bool OfferToChildren(const std::vector<TControl*>& children, Offer offer) {
  // Two passes over the same list put graphic children ahead of windowed ones. The first child
  // that accepts ends the search, so with duplicate accelerators the earlier one wins.
  for (const bool windowed : {false, true})
    for (TControl* c : children)
      if ((dynamic_cast<TWinControl*>(c) != nullptr) == windowed && c->Visible() && c->Enabled() &&
          offer(c))
        return true;
  return false;
}

}  // namespace

bool TWinControl::DialogChar(char32_t ch, TShiftState shift) {
  return OfferToChildren(controls_, [&](TControl* c) { return c->DialogChar(ch, shift); });
}

bool TWinControl::DialogKey(int key, TShiftState shift) {
  return OfferToChildren(controls_, [&](TControl* c) { return c->DialogKey(key, shift); });
}

void TWinControl::ChangeScale(int m, int d) {
  // Children before their parent.
  for (TControl* c : controls_) c->ChangeScale(m, d);
  // Resizing the parent last lets its realignment start from child sizes that are already scaled,
  // and its scaled font then reaches the children that follow it.
  TControl::ChangeScale(m, d);
}

// Each aligned child takes a strip off the rectangle left by those before it. In a 200 by 100
// client, an alTop child 20 high gets the full width, an alLeft child 50 wide then gets (0, 20)
// with height 80, and alClient is left with (50, 20), 150 by 80. Within one alignment, creation
// order decides who is outermost.
void TWinControl::AlignControls() {
  if (aligning_) return;
  aligning_ = true;
  sys::Rect r = AlignRect();
  for (TAlign which : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls_) {
      if (c->Align() != which || !c->Visible()) continue;
      switch (which) {
        case alTop:
          c->SetBounds(r.left, r.top, r.Width(), c->Height());
          // The height is read again after SetBounds, so the strip removed is what the child
          // really took, even if it altered the requested size.
          r.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(r.left, r.bottom - c->Height(), r.Width(), c->Height());
          r.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(r.left, r.top, c->Width(), r.Height());
          r.left += c->Width();
          break;
        case alRight:
          c->SetBounds(r.right - c->Width(), r.top, c->Width(), r.Height());
          r.right -= c->Width();
          break;
        case alClient:
          // The strips can use up more than there is: with 30 high, alTop 20 and alBottom 20 leave
          // -10, which becomes 0. The rectangle is not reduced afterwards, so several alClient
          // children share the same area.
          c->SetBounds(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
          break;
        default:
          break;
      }
    }
  }
  // Cleared before the notification, so a ChildLayoutChanged override may start another alignment.
  aligning_ = false;
  ChildLayoutChanged();
}

void TWinControl::CallDefault(sys::Message& m) {
  // Before a window has been made there is no saved procedure, so the system default answers.
  if (defaultProc_)
    defaultProc_(m);
  else
    sys::DefWindowProcA(m);
}

void TWinControl::PaintWindow(TCanvas& canvas) {
  if (!erasesBackground_) return;
  // Graphic children that paint every pixel of their own area are not erased beneath: a clock's
  // label covering the whole window would otherwise have it filled twice a tick.
  sys::Painter& p = canvas.Painter();
  // The clip must be restored afterwards; otherwise the opaque children excluded here could not be
  // drawn by PaintControls.
  const sys::Painter::State saved = p.Save();
  for (TControl* c : controls_)
    if (!dynamic_cast<TWinControl*>(c) && c->Visible() && c->Opaque()) p.ExcludeClip(c->BoundsRect());
  canvas.BrushColor = Color();
  canvas.FillRect(ClientRect());
  p.Restore(saved);
}

void TWinControl::PaintControls(sys::Painter& p) {
  for (TControl* c : controls_) {
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    const sys::Rect r = c->BoundsRect();
    // Children outside the region being repainted are skipped, which saves their Paint calls.
    if (r.IsEmpty() || !p.IsVisible(r)) continue;
    const sys::Painter::State saved = p.Save();
    p.IntersectClip(r);
    // Moves the origin to the child's corner, so Paint draws from (0, 0). The clip is set first,
    // while r is still in this window's coordinates.
    p.Translate(r.TopLeft());
    TCanvas canvas(p);
    canvas.Font().Assign(c->FontRef());
    c->Paint(canvas);
    p.Restore(saved);
  }
}

void TWinControl::WndProc(sys::Message& m) {
  if (IsMouseMessage(m.id)) {
    // A pressed graphic child keeps the mouse; otherwise the one under the pointer gets it.
    TControl* target = g_captureControl;
    // A capture held by a control of another window does not apply here. If this control itself
    // holds the mouse, the next line does not look for a child, so its press is not diverted.
    if (target && target->Parent() != this && target != this) target = nullptr;
    if (!target && !(g_captureControl == this)) target = GraphicControlAt(m.pt);
    if (target && target != this) {
      sys::Message local = m;
      // For a child at (50, 20), a pointer at (60, 35) becomes (10, 15). While the child holds the
      // mouse the result may be negative or beyond its size. The copy keeps m in window
      // coordinates.
      local.pt = m.pt - target->BoundsRect().TopLeft();
      target->HandleMouseMessage(local);
      return;
    }
    HandleMouseMessage(m);
    CallDefault(m);
    return;
  }
  switch (m.id) {
    case sys::WM_PAINT: {
      TCanvas canvas(*m.painter);
      canvas.Font().Assign(FontRef());
      // With erasesBackground_ false the class's procedure paints the content; otherwise
      // PaintWindow fills the background. Graphic children come after either one, so they lie on
      // top.
      if (defaultProc_ && !erasesBackground_) {
        CallDefault(m);  // a standard control draws itself
      } else {
        PaintWindow(canvas);
      }
      PaintControls(*m.painter);
      return;
    }
    case sys::WM_SIZE:
      // The window's own procedure handles the new size first, so that Resized lays out children
      // against a settled client area.
      CallDefault(m);
      Resized();
      return;
    case sys::WM_SETFOCUS:
      CallDefault(m);
      if (TCustomForm* f = ParentForm()) f->FocusArrived(this);
      // The form hears first, then each ancestor from the nearest outward, so a container can
      // react to focus deep inside it.
      for (TWinControl* p = parent_; p; p = p->parent_) p->DescendantFocused(this);
      FocusChanged(true);
      return;
    case sys::WM_KILLFOCUS:
      CallDefault(m);
      FocusChanged(false);
      return;
    case sys::WM_COMMAND:
      // Native controls notify their parent, so the command is handed back to the child whose
      // window sent it. Commands from elsewhere go to the default procedure.
      if (TWinControl* child = FromHandle(m.other); child && child != this) {
        child->Command(m);
        return;
      }
      CallDefault(m);
      return;
    // When m.other is this same window, the capture just passed between controls sharing it, such
    // as two graphic children, and the new holder must be kept.
    case sys::WM_CAPTURECHANGED:
      // The window lost the mouse: a graphic child holding it through this window lets go.
      if (g_captureControl && g_captureControl->Parent() == this && m.other != handle_)
        g_captureControl = nullptr;
      CallDefault(m);
      return;
    default:
      CallDefault(m);
  }
}
