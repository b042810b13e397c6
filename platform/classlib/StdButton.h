#pragma once
// TButton: a push button on the system's own. Clicking it writes its modal result into its form
// (which ends a form shown modally) and fires OnClick. Of all the buttons of a form one is
// active, the one Enter clicks: the focused button, or, while the focus is on another kind of
// control, each button whose Default is set. Escape clicks the first button whose Cancel is set,
// and a typed character the first whose caption marks it with "&".
#include "Controls.h"
#include "ModalResult.h"

namespace sys {
class PushButton;
}

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  ~TButton() override;
  const char* ClassName() const override { return "TButton"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  bool Default() const { return default_; }
  // Once the button's window exists, the form's buttons take their active flags anew.
  void SetDefault(bool v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  // The button Enter clicks; drawn with the black frame.
  bool Active() const { return active_; }

  void Click() override;
  bool DialogKey(int key, TShiftState shift) override;
  bool DialogChar(char32_t ch, TShiftState shift) override;
  void FocusedControlChanged(TWinControl* focused) override;

 protected:
  sys::HWND CreateWindowHandle(const sys::CreateParams& p) override;
  void HandleCreated() override;
  void Command(sys::Message& m) override;
  void TextChanged(const std::string& before) override;
  void FontChanged() override;
  // The active flag changed: the system button shows it as its default frame.
  virtual void ActiveChanged();
  // The system button, once the window exists.
  sys::PushButton* Native();

 private:
  void SetActive(bool active);
  bool default_ = false;
  bool cancel_ = false;
  bool active_ = false;
  TModalResult modalResult_ = mrNone;
};
