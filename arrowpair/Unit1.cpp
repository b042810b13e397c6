/*
 * Each handler moves the selected entry one place and then the selection with it, so repeated
 * clicks carry the same entry along; MethodAddress maps handler names to callbacks that capture
 * this form.
 */
#include "Unit1.h"

TForm1* Form1 = nullptr;

void TForm1::SpinButton1UpClick(TObject*) {
  const int i = ListBox1->ItemIndex();
  if (i <= 0) return;
  ListBox1->Items()->Move(i, i - 1);
  ListBox1->SetItemIndex(i - 1);
}

void TForm1::SpinButton1DownClick(TObject*) {
  const int i = ListBox1->ItemIndex();
  if (i < 0) return;
  if (i >= ListBox1->Items()->Count() - 1) return;
  ListBox1->Items()->Move(i, i + 1);
  ListBox1->SetItemIndex(i + 1);
}

TNotifyEvent TForm1::MethodAddress(const std::string& name) {
  if (name == "SpinButton1UpClick") return [this](TObject* s) { SpinButton1UpClick(s); };
  if (name == "SpinButton1DownClick") return [this](TObject* s) { SpinButton1DownClick(s); };
  return nullptr;
}
