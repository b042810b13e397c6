#pragma once
// A listener of the accessible interface that records what it is told, each event as a line read
// through the interface when it comes ("focus push button \"OK\""), as a bridge would read it
// to pass it on; an object that goes is only counted, as it may be asked nothing then. It listens
// from its making to its end.
#include <map>
#include <string>
#include <vector>

#include "Accessible.h"
#include "AccessibleTreeText.h"

namespace testing_support {

class RecordingEvents : public sys::access::Events {
 public:
  RecordingEvents() { sys::access::SetListener(this); }
  ~RecordingEvents() { sys::access::SetListener(nullptr); }
  RecordingEvents(const RecordingEvents&) = delete;
  RecordingEvents& operator=(const RecordingEvents&) = delete;

  void FocusChanged(sys::access::Accessible& now) override { Add("focus", now); }
  void StateChanged(sys::access::Accessible& object, sys::access::State state, bool on) override {
    Add("state", object, StateNames(state) + (on ? " on" : " off"));
  }
  void NameChanged(sys::access::Accessible& object) override { Add("name", object); }
  void SelectionChanged(sys::access::Accessible& object) override { Add("selection", object); }
  void ChildrenChanging(sys::access::Accessible& object) override { Add("changing", object); }
  void ChildrenChanged(sys::access::Accessible& object) override { Add("children", object); }
  void WindowActivated(sys::access::Accessible& window, bool active) override {
    Add(active ? "activate" : "deactivate", window);
  }
  void Gone(sys::access::Accessible& object) override {
    ++gone_[&object];
    lines_.push_back("gone");
  }

  // The lines so far, and none after.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }
  // The lines so far that start with `kind` ("state", "focus"), and none at all after.
  std::vector<std::string> Take(const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : Take())
      if (line.compare(0, kind.size() + 1, kind + " ") == 0) out.push_back(line);
    return out;
  }
  int GoneCount(const sys::access::Accessible* object) const {
    auto it = gone_.find(object);
    return it == gone_.end() ? 0 : it->second;
  }

 private:
  void Add(const std::string& kind, const sys::access::Accessible& object,
           const std::string& detail = {}) {
    std::string line =
        kind + " " + RoleName(object.AccessibleRole()) + " \"" + object.AccessibleName() + "\"";
    if (!detail.empty()) line += " " + detail;
    lines_.push_back(line);
  }

  std::vector<std::string> lines_;
  std::map<const sys::access::Accessible*, int> gone_;
};

}  // namespace testing_support
