// The Component interface: where an object lies, in the screen's, its window's or its parent's
// coordinates, and which object lies at a point.
#include "TreeServer.h"

#include "Window.h"

namespace atspi {

namespace {

constexpr std::uint32_t kCoordScreen = 0;
constexpr std::uint32_t kCoordWindow = 1;
constexpr std::uint32_t kCoordParent = 2;
constexpr std::uint32_t kLayerWidget = 3;
constexpr std::uint32_t kLayerWindow = 7;

sys::Point Origin(const sys::Window* top) {
  const sys::HostWindow* host = top ? top->Host() : nullptr;
  return host ? host->ScreenOrigin() : sys::Point{};
}

}  // namespace

sys::Rect TreeServer::Extents(Node node, std::uint32_t coordType) const {
  sys::Window* top = nullptr;
  sys::Rect r = node->AccessibleBounds(top);
  if (coordType == kCoordScreen) {
    const sys::Point o = Origin(top);
    r = sys::Rect::FromSize(r.left + o.x, r.top + o.y, r.Width(), r.Height());
  } else if (coordType == kCoordParent) {
    if (Node parent = node->AccessibleParent()) {
      sys::Window* parentTop = nullptr;
      const sys::Rect p = parent->AccessibleBounds(parentTop);
      r = sys::Rect::FromSize(r.left - p.left, r.top - p.top, r.Width(), r.Height());
    }
  }
  return r;
}

TreeServer::Node TreeServer::AtPoint(Node node, sys::Point p, std::uint32_t coordType) const {
  // The deepest showing object under the point, a later sibling before an earlier one.
  Node found = nullptr;
  for (Node at = node;;) {
    Node next = nullptr;
    for (int i = at->AccessibleChildCount() - 1; i >= 0 && !next; --i) {
      Node child = at->AccessibleChild(i);
      if (!child || !(child->AccessibleStates() & sys::access::kShowing)) continue;
      const sys::Rect r = Extents(child, coordType == kCoordParent ? kCoordWindow : coordType);
      if (r.Contains(p)) next = child;
    }
    if (!next) return found;
    found = next;
    at = next;
  }
}

int TreeServer::ComponentCall(sd_bus_message* call, Node node, const std::string& member,
                              MessageWriter& out) {
  MessageReader in(bus_.Lib(), call);
  std::int32_t x = 0, y = 0;
  std::uint32_t coordType = 0;
  if (member == "Contains" || member == "GetAccessibleAtPoint") {
    if (!in.Int32(x).Int32(y).UInt32(coordType).Ok()) return -1;
    sys::Point p{x, y};
    if (coordType == kCoordParent) {
      // A point in the parent's coordinates is one in the window's, shifted by the parent's
      // corner.
      if (Node parent = node->AccessibleParent()) {
        sys::Window* top = nullptr;
        const sys::Rect pr = parent->AccessibleBounds(top);
        p = {x + pr.left, y + pr.top};
      }
      coordType = kCoordWindow;
    }
    if (member == "Contains") {
      out.Bool(Extents(node, coordType).Contains(p));
    } else {
      Node at = AtPoint(node, p, coordType);
      out.Ref(at ? RefOf(at) : ObjectRef{unique_, kNullPath});
    }
  } else if (member == "GetExtents") {
    if (!in.UInt32(coordType).Ok()) return -1;
    const sys::Rect r = Extents(node, coordType);
    out.Open('r', "iiii").Int32(r.left).Int32(r.top).Int32(r.Width()).Int32(r.Height()).Close();
  } else if (member == "GetPosition") {
    if (!in.UInt32(coordType).Ok()) return -1;
    const sys::Rect r = Extents(node, coordType);
    out.Int32(r.left).Int32(r.top);
  } else if (member == "GetSize") {
    const sys::Rect r = Extents(node, kCoordWindow);
    out.Int32(r.Width()).Int32(r.Height());
  } else if (member == "GetLayer") {
    out.UInt32(node->AccessibleParent() ? kLayerWidget : kLayerWindow);
  } else if (member == "GetMDIZOrder") {
    out.Int16(node->AccessibleParent() ? -1 : 0);
  } else if (member == "GrabFocus") {
    // Put off to the loop as actions are; the answer is whether it can take the focus now.
    constexpr std::uint32_t kCan =
        sys::access::kFocusable | sys::access::kEnabled | sys::access::kShowing;
    const bool can = node && (node->AccessibleStates() & kCan) == kCan;
    if (can) putOff_.push_back({PutOff::Kind::Focus, node, 0});
    out.Bool(can);
  } else if (member == "ScrollTo" || member == "ScrollToPoint" || member == "SetExtents" ||
             member == "SetPosition" || member == "SetSize") {
    // The objects stay where the window's layout puts them.
    out.Bool(false);
  } else if (member == "GetAlpha") {
    out.Double(1.0);
  } else {
    return 0;
  }
  return 1;
}

}  // namespace atspi
