// The scaling benchmark's form of N controls (bench/ScaleForm) shown on the display, on the
// accessibility bus, for bench/access-children: what a screen reader's GetChildren of a window of
// 10,000 controls costs. Prints the number of the window's children once it is shown, which the
// client is to be given.
//   access_many N
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Accessible.h"
#include "FormParser.h"
#include "FormReader.h"
#include "ScaleForm.h"
#include "Startup.h"
#include "WindowSystem.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (count < 0) return 1;
  std::unique_ptr<bench::TScaleForm> form;
  const bool started = shell::StartProgram([&] {
    const std::string text = bench::ScaleFormText(count, bench::ScaleLayout::Grid);
    const shell::FormObject desc = shell::ParseFormDescription(text, "scale.form");
    form = std::make_unique<bench::TScaleForm>(count, false);
    shell::ReadForm(*form, desc, "scale.form");
    form->Show();
  });
  if (!started || !form) return 1;
  const sys::access::Accessible* frame = sys::access::AccessibleOf(form->Handle());
  std::printf("%d\n", frame ? frame->AccessibleChildCount() : -1);
  std::fflush(stdout);
  sys::Message m;
  while (sys::GetMessageA(m)) {
    sys::TranslateMessage(m);
    sys::DispatchMessageA(m);
  }
  form.reset();
  return 0;
}
