// The Action and Selection interfaces: what a user's click does, and the choice among a list's
// items or a page control's tabs. Both are put off to the loop, after the bus's dispatch.
#include <algorithm>

#include "TreeServer.h"

namespace atspi {

using sys::access::Accessible;

int TreeServer::ActionCall(sd_bus_message* call, Node node, const std::string& member,
                           MessageWriter& out) {
  MessageReader in(bus_.Lib(), call);
  const int count = node->AccessibleActionCount();
  if (member == "GetActions") {
    out.Open('a', "(sss)");
    for (int i = 0; i < count; ++i)
      out.Open('r', "sss")
          .String(node->AccessibleActionName(i))
          .String("")
          .String(node->AccessibleKeyBinding(i))
          .Close();
    out.Close();
    return 1;
  }
  std::int32_t index = 0;
  if (!in.Int32(index).Ok()) return -1;
  const bool valid = index >= 0 && index < count;
  if (member == "GetName" || member == "GetLocalizedName") {
    out.String(valid ? node->AccessibleActionName(index) : "");
  } else if (member == "GetDescription") {
    out.String("");
  } else if (member == "GetKeyBinding") {
    out.String(valid ? node->AccessibleKeyBinding(index) : "");
  } else if (member == "DoAction") {
    if (valid) putOff_.push_back({PutOff::Kind::Action, node, index});
    out.Bool(valid);
  } else {
    return 0;
  }
  return 1;
}

std::vector<TreeServer::Node> TreeServer::SelectedChildren(Node node) const {
  std::vector<Node> selected;
  if (!node) return selected;
  const int count = node->AccessibleChildCount();
  for (int i = 0; i < count; ++i)
    if (Node child = node->AccessibleChild(i);
        child && (child->AccessibleStates() & sys::access::kSelected))
      selected.push_back(child);
  return selected;
}

int TreeServer::SelectionCall(sd_bus_message* call, Node node, const std::string& member,
                              MessageWriter& out) {
  MessageReader in(bus_.Lib(), call);
  if (member == "SelectAll" || member == "ClearSelection") {
    // One child is selected at a time, and one always is once chosen, as a user finds it.
    out.Bool(false);
    return 1;
  }
  std::int32_t index = 0;
  if (!in.Int32(index).Ok()) return -1;
  if (member == "GetSelectedChild") {
    const std::vector<Node> selected = SelectedChildren(node);
    const bool valid = index >= 0 && index < static_cast<int>(selected.size());
    out.Ref(valid ? RefOf(selected[static_cast<std::size_t>(index)])
                  : ObjectRef{unique_, kNullPath});
  } else if (member == "SelectChild") {
    Node child = Child(node, index);
    const bool valid = child && (child->AccessibleStates() & sys::access::kSelectable);
    if (valid) putOff_.push_back({PutOff::Kind::Select, node, index});
    out.Bool(valid);
  } else if (member == "IsChildSelected") {
    Node child = Child(node, index);
    out.Bool(child && (child->AccessibleStates() & sys::access::kSelected));
  } else if (member == "DeselectSelectedChild" || member == "DeselectChild") {
    out.Bool(false);
  } else {
    return 0;
  }
  return 1;
}

void TreeServer::RunPutOff() {
  while (!putOff_.empty()) {
    const PutOff p = putOff_.front();
    putOff_.erase(putOff_.begin());
    switch (p.kind) {
      case PutOff::Kind::Action:
        p.object->DoAccessibleAction(p.index);
        break;
      case PutOff::Kind::Select:
        p.object->SelectAccessibleChild(p.index);
        break;
      case PutOff::Kind::Focus:
        p.object->GrabAccessibleFocus();
        break;
    }
  }
}

void TreeServer::Forget(Accessible* object) {
  std::erase_if(putOff_, [&](const PutOff& p) { return p.object == object; });
}

}  // namespace atspi
