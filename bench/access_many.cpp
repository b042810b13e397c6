// A window whose frame holds N push buttons as accessible objects, on the accessibility bus, for
// bench/access-children: what a screen reader's GetChildren of a window of 10,000 controls
// costs the bridge.
//   access_many N
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AccessBridge.h"
#include "Accessible.h"
#include "WindowSystem.h"

namespace {

using namespace sys;
using namespace sys::access;

class Node : public Accessible {
 public:
  Node(Role role, std::string name, Rect bounds, Node* parent, Window* window)
      : role_(role), name_(std::move(name)), bounds_(bounds), parent_(parent), window_(window) {}
  ~Node() {
    if (Events* e = Listener()) e->Gone(*this);
  }
  Role AccessibleRole() const override { return role_; }
  std::string AccessibleName() const override { return name_; }
  std::uint32_t AccessibleStates() const override {
    return kEnabled | kVisible | kShowing | kFocusable;
  }
  Rect AccessibleBounds(Window*& window) const override {
    window = window_;
    return bounds_;
  }
  Accessible* AccessibleParent() const override { return parent_; }
  int AccessibleChildCount() const override { return static_cast<int>(children.size()); }
  Accessible* AccessibleChild(int index) const override {
    return index >= 0 && index < AccessibleChildCount()
               ? children[static_cast<std::size_t>(index)].get()
               : nullptr;
  }
  std::vector<std::unique_ptr<Node>> children;

 private:
  Role role_;
  std::string name_;
  Rect bounds_;
  Node* parent_;
  Window* window_;
};

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  std::string error;
  if (count < 0 || !WindowSystem::Initialize(error)) {
    std::fprintf(stderr, "access_many: %s\n", count < 0 ? "usage: access_many N" : error.c_str());
    return 1;
  }
  {
    CreateParams p;
    p.rect = Rect::FromSize(0, 0, 640, 480);
    p.text = "Many controls";
    p.proc = [](Message& m) {
      if (m.id == WM_DESTROY) PostQuitMessage(0);
      WindowSystem::Get().DefaultProc(m);
    };
    Window* w = CreateWindowEx(p);
    Node frame(Role::Frame, "Many controls", Rect::FromSize(0, 0, 632, 446), nullptr, w);
    for (int i = 0; i < count; ++i)
      frame.children.push_back(
          std::make_unique<Node>(Role::PushButton, "Button" + std::to_string(i + 1),
                                 Rect::FromSize(i % 10 * 60, i / 10 % 20 * 20, 60, 20), &frame, w));
    SetAccessibleOf(w, &frame);
    ShowWindow(w, SW_SHOWNORMAL);
    atspi::StartBridge("1");
    Message m;
    while (GetMessageA(m)) {
      TranslateMessage(m);
      DispatchMessageA(m);
    }
    atspi::StopBridge();
    SetAccessibleOf(w, nullptr);
  }
  WindowSystem::Shutdown();
  return 0;
}
