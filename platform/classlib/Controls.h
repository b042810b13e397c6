#pragma once
// Controls: TControl (position, size, visibility, font, colour, mouse), TWinControl (a control
// with a native window: focus, tab order, children), TGraphicControl (drawn on its parent).
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Accessible.h"
#include "Graphics.h"
#include "Messages.h"
#include "ModalResult.h"
#include "PressTracker.h"
#include "Window.h"
#include "WindowSystem.h"

class TWinControl;
class ControlAccessible;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = unsigned;

// What a control may ask of the form it is on. The form implements it; a control finds it at the
// top of its parent chain (TControl::Form) and sees no more of the form than this.
class FormServices {
 public:
  virtual ~FormServices() = default;
  // The focus arrived at `c`, a control of the form or the form itself.
  virtual void FocusArrived(TWinControl* c) = 0;
  // `c` is leaving the form: it is no longer its active or focused control.
  virtual void ControlRemoved(TWinControl* c) = 0;
  // Moves the focus to `c` and makes it the active control.
  virtual void FocusControl(TWinControl* c) = 0;
  // Tells every control again where the focus is, as after a change of focus: what a control
  // shows for it changed (a button became the default).
  virtual void AnnounceFocusedControl() = 0;
  // A key the focused control `from` does not use (Tab, arrows, Enter, Escape, Alt with a key);
  // true when the form or one of its controls acted on it.
  virtual bool DialogKeyFrom(TWinControl* from, int key, TShiftState shift) = 0;
  // A character the focused control does not use, offered to the controls as an accelerator.
  virtual bool OfferDialogChar(char32_t ch, TShiftState shift) = 0;
  virtual void SetModalResult(TModalResult r) = 0;
  virtual void Close() = 0;
  // Asks for help on a topic; false when no application is there to answer.
  virtual bool RequestHelp(int context) = 0;
  // Reports an error that escaped a handler, as the application does; false when no application
  // is there to report it.
  virtual bool ReportError(const std::exception& e) noexcept = 0;
};

// Behaviour switches of a control class.
enum TControlStyleFlag : unsigned {
  csCaptureMouse = 1,     // the control keeps the mouse while a button is held
  csClickEvents = 2,      // a press and release inside fire Click
  csDoubleClicks = 4,     // a double-click fires DblClick
  csAcceptsControls = 8,  // may parent other controls
  csOpaque = 16,
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  const char* ClassName() const override { return "TControl"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The form the control is on: the top of its parent chain, when that is a form.
  FormServices* Form() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  sys::Rect BoundsRect() const { return sys::Rect::FromSize(left_, top_, width_, height_); }
  virtual sys::Rect ClientRect() const { return {0, 0, width_, height_}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // Visible with every parent up to the form.
  bool Showing() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& text);

  TFont* Font() { return &font_; }
  const TFont& FontRef() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);

  unsigned ControlStyle() const { return controlStyle_; }
  // The help topic of the control; 0 for none, and then its parent's counts.
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  void SetOnClick(TNotifyEvent e) { OnClick = std::move(e); }

  // Requests a repaint of the control's area; painting follows in the loop.
  virtual void Invalidate();
  virtual void Click();
  virtual void DblClick();

  // Mouse input, in the control's client coordinates.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // A message for this control from its parent's native window (mouse input of graphic controls).
  // Returns false when the control was destroyed meanwhile (a click that closed its window).
  bool HandleMouseMessage(sys::Message& m);

  // Accelerators and dialog keys offered to every control in turn; true when acted on.
  virtual bool DialogChar(char32_t ch, TShiftState shift);
  virtual bool DialogKey(int key, TShiftState shift);

  // The form's focused control changed to `focused` (the form itself, or another control); told
  // to every control of the form.
  virtual void FocusedControlChanged(TWinControl* focused) { (void)focused; }

  // Scaling: geometry and own fonts by m / d (window scaling at other dots per inch).
  virtual void ChangeScale(int m, int d);
  // The description's bounds before any alignment, kept for scaling.
  void Loaded() override;

  // Painting of graphic controls, called by the parent with a canvas over the control.
  virtual void Paint(TCanvas& canvas);
  // Whether Paint covers every pixel of the control, so the parent need not erase beneath it.
  virtual bool Opaque() const { return (controlStyle_ & csOpaque) != 0; }

  // What an assistive technology reads the control as: the object its window's class gives (a
  // standard control), else the control's own, made on first need.
  virtual sys::access::Accessible* AccessibleObject();

 protected:
  // Makes the control's own object; each kind gives its role, states and actions. A kind that
  // gives none shows in the tree as of no known role.
  virtual std::unique_ptr<ControlAccessible> MakeAccessible();
  ControlAccessible* OwnAccessible();
  virtual void FontChanged();
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  // The colour changed; a standard control hands it to its native window.
  virtual void ColorChanged() { Invalidate(); }
  virtual void BoundsChanged() {}
  virtual void VisibleChanged();
  virtual void EnabledChanged();
  // The caption changed from `before`.
  virtual void TextChanged(const std::string& before) {
    (void)before;
    Invalidate();
  }
  // Requests a repaint of part of the control, given in its own coordinates.
  void InvalidateArea(const sys::Rect& r);
  // The mouse was taken from the control while a press held it: the press ends without a click.
  virtual void MouseCaptureLost();
  void RequestAlign();

  unsigned controlStyle_ = csCaptureMouse | csClickEvents | csDoubleClicks;
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;

 private:
  friend class TWinControl;
  // A left press: holds the mouse with csCaptureMouse, clicks on release over the control with
  // csClickEvents.
  sys::PressTracker clickPress_;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  bool inFontSync_ = false;
  int helpContext_ = 0;
  std::unique_ptr<ControlAccessible> accessible_;
};

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TGraphicControl"; }
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  const char* ClassName() const override { return "TWinControl"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  // The native window, made on first need (its parents' first).
  sys::HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();
  static TWinControl* FromHandle(sys::HWND w);

  sys::Rect ClientRect() const override;
  void SetBounds(int left, int top, int width, int height) override;
  void Invalidate() override;

  // Children: graphic ones and windowed ones in creation order; windowed ones also in tab order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  const std::vector<TWinControl*>& TabList() const { return tabList_; }
  int TabOrder() const;
  void SetTabOrder(int order);
  // Moves the control to a position of its parent's tab order; beyond the last is the last.
  void MoveInTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // Windowed descendants depth first, each container's children in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& out) const;

  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();

  // The control under a point of the client area: the topmost enabled graphic child, or null.
  TControl* GraphicControlAt(sys::Point p) const;

  // Keys before they reach the native window; true when a key was used up.
  bool PreProcessKey(sys::Message& m);
  virtual void KeyDown(int& key, TShiftState shift);
  virtual void KeyPress(char32_t& ch);
  // WM_GETDLGCODE: which keys the control handles itself.
  unsigned DialogCode();

  bool DialogChar(char32_t ch, TShiftState shift) override;
  bool DialogKey(int key, TShiftState shift) override;
  void FocusedControlChanged(TWinControl* focused) override;
  void ChangeScale(int m, int d) override;

  // Lays out aligned children in the client area.
  void AlignControls();

  sys::access::Accessible* AccessibleObject() override;

  // A TabOrder read from a form description, applied once the parent's reading is finished.
  int pendingTabOrder = -1;

 protected:
  // Fills in how the native window is made; derived classes adjust it.
  virtual void CreateParams(sys::CreateParams& p);
  // Makes the native window; standard controls override it to use their window class.
  virtual sys::HWND CreateWindowHandle(const sys::CreateParams& p);
  // Called once the native window exists: push the state kept meanwhile.
  virtual void HandleCreated() {}
  virtual void HandleDestroying() {}
  // The destructors' first step, before the children go: the native window will follow them, so
  // what each leaves behind is not repainted.
  void BeginTearDown();
  // The message entry of the native window: switches once to typed handlers.
  virtual void WndProc(sys::Message& m);
  // Hands a message to the window class's own procedure (standard controls) or the default.
  void CallDefault(sys::Message& m);
  virtual void PaintWindow(TCanvas& canvas);
  void PaintControls(sys::Painter& p);
  virtual void Resized() { AlignControls(); }
  virtual void FocusChanged(bool focused) { (void)focused; }
  virtual void Command(sys::Message& m) { (void)m; }
  // The rectangle that aligned children share; a scrolling control shifts and widens it.
  virtual sys::Rect AlignRect() const { return ClientRect(); }
  // A child moved, resized, appeared or went, or the children were aligned anew.
  virtual void ChildLayoutChanged() {}
  // `c`, a control inside this one, has received the focus.
  virtual void DescendantFocused(TWinControl* c) { (void)c; }
  void VisibleChanged() override;
  void EnabledChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  // A windowed container: no known role of its own.
  std::unique_ptr<ControlAccessible> MakeAccessible() override;
  // Tells the listener that the children its object has are about to change, and have changed.
  void TellChildrenChanging();
  void TellChildrenChanged();
  // Whether painting erases the client with the control's colour first.
  bool erasesBackground_ = true;

 private:
  friend class TControl;
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  // The object of a window of the class library's own: its control's, made on first need.
  static sys::access::Accessible* OwnObjectOf(sys::Window* w);
  void CreateChildHandles();
  // Puts a new native window directly below the next later sibling that has one, so that later
  // siblings lie above earlier ones whenever each window was made.
  void PlaceInStack();
  void UpdateNativeBounds();

  sys::HWND handle_ = nullptr;
  sys::WindowProc defaultProc_;
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  bool aligning_ = false;
  // The child whose window CreateChildHandles is making, and whether a window of another child
  // was made meanwhile, out of their order.
  TWinControl* makingChild_ = nullptr;
  bool madeOutOfOrder_ = false;
};

// The form of a component that is no control (a timer): the form its nearest control owner is on.
FormServices* FormOfOwner(const TComponent* c);

// The control that holds the mouse while a graphic control is pressed.
TControl* CaptureControl();
void SetCaptureControl(TControl* c);
