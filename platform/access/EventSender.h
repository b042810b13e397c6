#pragma once
// The objects' news as AT-SPI signals, each only while an assistive technology has asked the
// registry for it; and the end of an object's path when the object goes, asked for or not.
#include <unordered_map>
#include <vector>

#include "Accessible.h"
#include "BusConnection.h"
#include "ObjectPaths.h"
#include "RegisteredEvents.h"
#include "TreeServer.h"

namespace atspi {

class EventSender final : public sys::access::Events {
 public:
  EventSender(BusConnection& bus, ObjectPaths& paths, TreeServer& server,
              const RegisteredEvents& wanted)
      : bus_(bus), paths_(paths), server_(server), wanted_(wanted) {
    Restart();
  }

  // Forgets what it knew of the objects, as it does when it becomes their listener again: it
  // heard nothing of them meanwhile.
  void Restart();

  void FocusChanged(sys::access::Accessible& now) override;
  void StateChanged(sys::access::Accessible& object, sys::access::State state, bool on) override;
  void NameChanged(sys::access::Accessible& object) override;
  void SelectionChanged(sys::access::Accessible& object) override;
  void ChildrenChanging(sys::access::Accessible& object) override;
  void ChildrenChanged(sys::access::Accessible& object) override;
  void WindowActivated(sys::access::Accessible& window, bool active) override;
  void Gone(sys::access::Accessible& object) override;

 private:
  enum class Any { None, Int, String, Ref };
  struct Payload {
    Any type = Any::Int;
    int number = 0;
    std::string text;
    ObjectRef ref;
  };
  // Sends `kind`'s signal `member` (interface org.a11y.atspi.Event.KIND) for `object`, when
  // wanted.
  void Emit(sys::access::Accessible* object, const char* kind, const char* member,
            const std::string& detail, int detail1, int detail2, const Payload& any);
  // Tells of the children `object` (null: the application) gained and lost since last told.
  void TellChildren(sys::access::Accessible* object, std::vector<sys::access::Accessible*> now);

  BusConnection& bus_;
  ObjectPaths& paths_;
  TreeServer& server_;
  const RegisteredEvents& wanted_;
  sys::access::Accessible* focused_ = nullptr;
  // The children each object had when last told (the application's windows under null), to
  // name those a change added and removed.
  std::unordered_map<sys::access::Accessible*, std::vector<sys::access::Accessible*>> children_;
};

}  // namespace atspi
