#pragma once
// Answers the assistive technologies' calls on the accessibility bus from the live objects:
// Accessible, Component, Action and Selection on each object, Application on the root, with the
// properties and introspection of each. What a call changes (an action, a selection) is put off
// to the loop, outside the bus's dispatch: it runs what a user's click runs, modal loops
// included, and the bus stays served meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "Accessible.h"
#include "BusConnection.h"
#include "BusMessage.h"
#include "ObjectPaths.h"

namespace atspi {

class TreeServer {
 public:
  struct Application {
    std::string name;     // the program's, as the desktop lists it
    std::string toolkit;  // ToolkitName
    std::string version;
  };

  TreeServer(BusConnection& bus, ObjectPaths& paths, Application app);
  TreeServer(const TreeServer&) = delete;
  TreeServer& operator=(const TreeServer&) = delete;

  // The registry's desktop, the root's parent, once the application is embedded.
  void SetDesktop(ObjectRef desktop) { desktop_ = std::move(desktop); }
  // A method call on a path under the prefix: >0 when it was answered.
  int Handle(sd_bus_message* call);
  // The actions and selections put off since the last call.
  void RunPutOff();
  // The object goes: nothing put off for it runs.
  void Forget(sys::access::Accessible* object);

  ObjectRef RefOf(sys::access::Accessible* object);  // null: the root
  ObjectRef RootRef() const { return {unique_, kRootPath}; }
  const std::string& UniqueName() const { return unique_; }
  void SetUniqueName(std::string name) { unique_ = std::move(name); }

 private:
  using Node = sys::access::Accessible*;  // null is the application
  struct PutOff {
    enum class Kind { Action, Select, Focus } kind;
    Node object;
    int index;
  };

  // >0 with the reply written, 0 for a call it does not know, <0 for arguments it cannot read.
  int Reply(sd_bus_message* call, Node node, const std::string& interface,
            const std::string& member, MessageWriter& out);
  int CacheCall(sd_bus_message* call, const char* interface, const char* member);
  bool Offers(Node node, const std::string& interface) const;
  std::vector<const char*> Interfaces(Node node) const;
  // Writes the property as a variant; false for one the interface lacks.
  bool Property(Node node, const std::string& interface, const std::string& name,
                MessageWriter& out);
  void GetAll(Node node, const std::string& interface, MessageWriter& out);
  int AccessibleCall(sd_bus_message* call, Node node, const std::string& member,
                     MessageWriter& out);
  int ComponentCall(sd_bus_message* call, Node node, const std::string& member, MessageWriter& out);
  int ActionCall(sd_bus_message* call, Node node, const std::string& member, MessageWriter& out);
  int SelectionCall(sd_bus_message* call, Node node, const std::string& member, MessageWriter& out);
  int ApplicationCall(sd_bus_message* call, const std::string& member, MessageWriter& out);

  int ChildCount(Node node) const;
  Node Child(Node node, int index) const;
  ObjectRef ParentRef(Node node);
  int IndexInParent(Node node) const;
  // Bounds in the coordinates AT-SPI names by number: 0 screen, 1 window, 2 parent.
  sys::Rect Extents(Node node, std::uint32_t coordType) const;
  Node AtPoint(Node node, sys::Point p, std::uint32_t coordType) const;
  std::vector<Node> SelectedChildren(Node node) const;
  std::string Introspection(Node node) const;

  BusConnection& bus_;
  ObjectPaths& paths_;
  Application app_;
  std::string unique_;
  ObjectRef desktop_;
  std::int32_t appId_ = 0;
  std::vector<PutOff> putOff_;
};

}  // namespace atspi
