#pragma once
// Forms, the application object and the screen object.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Controls.h"
#include "Exceptions.h"
#include "FormFields.h"
#include "Icon.h"
#include "ModalResult.h"
#include "ScrollingWinControl.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class TCustomForm : public TScrollingWinControl, public FormServices {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  const char* ClassName() const override { return "TCustomForm"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  TWinControl* ActiveControl() const { return activeControl_; }
  // The control that last received the focus: a control of the form, or the form itself.
  TWinControl* FocusedControl() const { return focusedControl_; }
  void SetActiveControl(TWinControl* c);
  // Moves the focus to `c` and makes it the active control.
  void FocusControl(TWinControl* c) override;
  // The next (or previous) control of the tab sequence after `from` that can take the focus;
  // with `tabStopsOnly`, only tab stops count.
  TWinControl* FindNextControl(TWinControl* from, bool forward, bool tabStopsOnly) const;
  void SelectNext(TWinControl* from, bool forward, bool tabStopsOnly);
  void SelectFirst();

  // Closes the form; one shown modally is not closed here but gets the modal result mrCancel,
  // which ends its ShowModal.
  void Close() override;
  void Show();
  // Shows the form and handles messages, the application's other windows taking no input, until
  // its modal result is set (by a button, by Close, or directly) and the form agrees to close;
  // then hides it and returns that result. When the application ends meanwhile, the result is
  // mrCancel. A form already visible or disabled raises EInvalidOperation.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) override { modalResult_ = r; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState s) { windowState_ = s; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool v) { oldCreateOrder_ = v; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int v) { textHeight_ = v; }
  void SetClientWidth(int w);
  void SetClientHeight(int h);

  TNotifyEvent OnCreate;
  std::function<void(TObject*, TCloseAction&)> OnClose;
  std::function<void(TObject*, bool&)> OnCloseQuery;
  void SetOnCreate(TNotifyEvent e) { OnCreate = std::move(e); }

  // The published fields and methods of a form class, for the form reader. Fields() lists the
  // fields (CLASSIC_FIELDS writes it); every one must be set by the time the description is read.
  // AssignField sets the field of an object's name to the object, false if the class has none.
  // MethodAddress gives the handler of a method's name.
  virtual FieldTable Fields() { return {}; }
  virtual bool AssignField(const std::string& name, TComponent* object);
  virtual TNotifyEvent MethodAddress(const std::string& name) {
    (void)name;
    return nullptr;
  }
  // Shows the window as the start-up show state asks.
  void ShowWithStartupState();

  // Window scaling after reading, then OnCreate (when OldCreateOrder is off).
  void ApplyScaling();
  void DoCreate();

  // What the controls ask of their form (FormServices).
  void FocusArrived(TWinControl* c) override;
  void ControlRemoved(TWinControl* c) override;
  void AnnounceFocusedControl() override { FocusedControlChanged(focusedControl_); }
  bool DialogKeyFrom(TWinControl* from, int key, TShiftState shift) override;
  bool OfferDialogChar(char32_t ch, TShiftState shift) override { return DialogChar(ch, shift); }
  // Help and errors go on to the application.
  bool RequestHelp(int context) override;
  bool ReportError(const std::exception& e) noexcept override;

 protected:
  void CreateParams(sys::CreateParams& p) override;
  void WndProc(sys::Message& m) override;
  void Resized() override;
  void TextChanged(const std::string& before) override;
  void HandleCreated() override;
  std::unique_ptr<ControlAccessible> MakeAccessible() override;

 private:
  bool MoveAmongSiblings(TWinControl* from, bool forward);
  bool CloseQuery();
  // A modal result was set: ask the form, and take the result back if it will not close.
  void CloseModal();
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  bool everActivated_ = false;
  // The scroll the first activation made to show the focused control: from where, to where, and
  // the client size it was made for. A window manager frames the window after that, and the
  // first other client size its frame leaves makes it again, unless the view moved meanwhile.
  struct FirstFocusScroll {
    sys::Point from, to;
    sys::Size client;
    bool pending = false;
  } firstFocusScroll_;
  void RedoFirstFocusScroll();
  TPosition position_ = poDefaultPosOnly;
  TWindowState windowState_ = wsNormal;
  bool oldCreateOrder_ = false;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  sys::Size frame_;  // outer size less client size, as the host made the window
  // Fields() made once, with the first field of each name, for AssignField.
  FieldTable fields_;
  std::unordered_map<std::string, const FormField*> fieldsByName_;
  bool fieldsListed_ = false;
};

// One field for a class that writes its own AssignField: when `name` is the field's, sets it to
// `object`, which must be of the field's class ("Invalid class typecast" otherwise).
template <typename T>
bool BindField(const std::string& name, TComponent* object, const char* fieldName, T*& field) {
  if (name != fieldName) return false;
  field = FieldCast<T>(object);
  return true;
}

// The form a control is on, when it is on one.
TCustomForm* GetParentForm(const TControl* c);

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
  const char* ClassName() const override { return "TForm"; }
};

// The application object: title, icon, the main form, the message loop and error reports.
class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;
  const char* ClassName() const override { return "TApplication"; }

  const std::string& Title() const { return title_; }
  // Every window of the application, message boxes included, shows the desktop this title and
  // the icon of SetIcon.
  void SetTitle(const std::string& t);
  // The hidden window that owns the main window and hears broadcasts.
  sys::HWND Handle() const { return handle_; }
  TCustomForm* MainForm() const { return mainForm_; }
  // The icon in each size it comes in.
  void SetIcon(std::vector<sys::IconImage> icons);

  void Initialize() {}
  // Makes a form owned by the application, points `ref` at it and builds it; the first one made
  // becomes the main form and gets its native window at once.
  template <typename T>
  void CreateForm(T*& ref) {
    auto form = std::make_unique<T>(this);
    ref = form.get();
    T* raw = Adopt(std::move(form));
    try {
      BuildForm(raw);
    } catch (...) {
      ref = nullptr;
      RemoveComponent(raw);  // handed back, and so destroyed
      throw;
    }
  }
  // Shows the main form, then handles messages until the application ends. An error escaping a
  // handler is reported and the loop goes on; a failure to take the next message (the loop's
  // own work) ends the loop and leaves Run with it.
  void Run();
  // Handles every message waiting, without waiting for more.
  void ProcessMessages();
  // Handles one message; waits when none is ready. Returns false once the loop should end.
  bool HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles one message taken from the queue as Run does (keys offered to the controls first, an
  // error escaping a handler reported), for a loop of another's: a form shown modally.
  void DispatchMessage(sys::Message& m);

  // Shows help on a topic: OnHelp answers it; without one there is no help to show, and the user
  // is told so. Returns whether help was shown.
  bool HelpContext(int context);
  std::function<bool(int context)> OnHelp;

  // Report an error that escaped a handler (EAbort silently dropped) and throw nothing: when no
  // box can be shown, not even the text made, the message still reaches standard error. An error
  // whose box is up already is not shown again on top of it (a failing paint and a failing tick
  // of the same cause, each second).
  void HandleException(const std::exception& e) noexcept;
  void ShowException(const std::exception& e) noexcept;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

  // Reads a form's description; the shell installs it.
  std::function<void(TCustomForm&)> FormReader;
  // Run on every settings-change broadcast (WM_WININICHANGE, "TaskbarCreated").
  std::vector<std::function<void()>> OnSettingsChange;

 private:
  void BuildForm(TCustomForm* form);
  bool ProcessMessage(sys::Message& m);
  void AppWndProc(sys::Message& m);

  // The errors whose boxes wait now, the innermost first; each lives on the stack of the report
  // that shows it.
  struct ShownError {
    const std::string& text;
    const ShownError* outer;
  };

  std::string title_;
  const ShownError* shownErrors_ = nullptr;
  sys::HWND handle_ = nullptr;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  unsigned taskbarCreated_ = 0;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* owner);
  const char* ClassName() const override { return "TScreen"; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  TWinControl* ActiveControl() const;

 private:
  int pixelsPerInch_;
};

extern TApplication* Application;
extern TScreen* Screen;
