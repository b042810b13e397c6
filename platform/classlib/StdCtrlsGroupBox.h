#pragma once
// TGroupBox (unit StdCtrls): a windowed container drawn as the standard group box, its etched
// frame and caption; not a tab stop, its inside in its parent's colour.
#include "Controls.h"

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);
  ~TGroupBox() override;
  const char* ClassName() const override { return "TGroupBox"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

 protected:
  sys::HWND CreateWindowHandle(const sys::CreateParams& p) override;
  void HandleCreated() override;
  void FontChanged() override;
  void ColorChanged() override;
  void TextChanged(const std::string& before) override;
  // A panel, named by its caption.
  std::unique_ptr<ControlAccessible> MakeAccessible() override;

 private:
  void UpdateNative();
};
