/*
 * Turns the toolkit's notifications into AT-SPI signals. Each handler reduces its news to a kind,
 * a member and a detail and hands it to Emit, which drops what no listener wants and writes the
 * rest in one body shape. Child changes are found by comparing a remembered list with the present
 * one, so ChildrenChanging has to record a parent before it changes if ChildrenChanged is to name
 * the difference. Focus, child lists and paths are all keyed by object pointer, so Gone must run
 * before an address can be used again.
 */
#include "EventSender.h"

#include <algorithm>

#include "AtspiVocabulary.h"

namespace atspi {

using sys::access::Accessible;

namespace {

// Null children are skipped, so a place in the result can be lower than the index AccessibleChild
// takes.
std::vector<Accessible*> ChildrenOf(const Accessible& a) {
  std::vector<Accessible*> children;
  const int count = a.AccessibleChildCount();
  for (int i = 0; i < count; ++i)
    if (Accessible* c = a.AccessibleChild(i)) children.push_back(c);
  return children;
}

}  // namespace

void EventSender::Restart() {
  focused_ = nullptr;
  children_.clear();
  children_[nullptr] = sys::access::TopLevelAccessibles();
}

void EventSender::Emit(Accessible* object, const char* kind, const char* member,
                       const std::string& detail, int detail1, int detail2, const Payload& any) {
  // Asked first, so that an unwanted event builds no message and gives the object no path.
  if (!wanted_.Wants(kind, member, detail)) return;
  const SdBusLibrary& lib = bus_.Lib();
  const std::string path = server_.RefOf(object).path;
  const std::string interface = std::string("org.a11y.atspi.Event.") + kind;
  sd_bus_message* m = nullptr;
  if (lib.message_new_signal(bus_.Bus(), &m, path.c_str(), interface.c_str(), member) < 0) return;
  const OwnedMessage owned(lib, m);
  MessageWriter out(lib, m);
  // The body is the same for every event: detail, two integers, one variant and a property
  // dictionary, here left empty.
  out.String(detail).Int32(detail1).Int32(detail2);
  switch (any.type) {
    // A variant must hold exactly one value, so None sends the number as well.
    case Any::None:
    case Any::Int:
      out.Open('v', "i").Int32(any.number).Close();
      break;
    case Any::String:
      out.Open('v', "s").String(any.text).Close();
      break;
    case Any::Ref:
      out.Open('v', "(so)").Ref(any.ref).Close();
      break;
  }
  out.Open('a', "{sv}").Close();
  // A bus that stopped reading keeps what it is sent until sd-bus refuses more: the event is
  // then lost, and the program goes on.
  if (out.Ok()) lib.send(bus_.Bus(), m, nullptr);
}

// The old holder is told it lost focus before the new one is told it gained it. A repeat for the
// same object sends nothing.
void EventSender::FocusChanged(Accessible& now) {
  if (focused_ == &now) return;
  if (focused_) Emit(focused_, "Object", "StateChanged", "focused", 0, 0, {});
  focused_ = &now;
  Emit(&now, "Object", "StateChanged", "focused", 1, 0, {});
  Emit(&now, "Focus", "Focus", "", 0, 0, {});
}

void EventSender::StateChanged(Accessible& object, sys::access::State state, bool on) {
  if (state == sys::access::kFocused) {
    if (on) {
      FocusChanged(object);
    } else if (focused_ == &object) {
      // Only the current holder can lose focus here. If focus went from A to B, FocusChanged
      // already told of A's loss, and a late "off" from A is dropped.
      focused_ = nullptr;
      Emit(&object, "Object", "StateChanged", "focused", 0, 0, {});
    }
    return;
  }
  const char* name = StateEventName(state);
  if (!name) return;
  Emit(&object, "Object", "StateChanged", name, on ? 1 : 0, 0, {});
  if (state == sys::access::kEnabled)
    Emit(&object, "Object", "StateChanged", "sensitive", on ? 1 : 0, 0, {});
}

void EventSender::NameChanged(Accessible& object) {
  // Checked here as well as in Emit, to spare computing a name nobody asked for.
  if (!wanted_.Wants("Object", "PropertyChange", "accessible-name")) return;
  Payload any{Any::String, 0, object.AccessibleName(), {}};
  Emit(&object, "Object", "PropertyChange", "accessible-name", 0, 0, any);
}

void EventSender::SelectionChanged(Accessible& object) {
  Emit(&object, "Object", "SelectionChanged", "", 0, 0, {});
}

// With A, B, C before and A, C, D now, it sends "remove" 1 for B and then "add" 2 for D: removals
// count in the old list, additions in the new. A mere change of order sends nothing.
void EventSender::TellChildren(Accessible* object, std::vector<Accessible*> now) {
  const auto known = children_.find(object);
  if (known == children_.end()) {
    // Nothing known of what it had: what it has now is the start, not a change.
    children_.emplace(object, std::move(now));
    return;
  }
  std::vector<Accessible*>& before = known->second;
  if (wanted_.Wants("Object", "ChildrenChanged", "")) {
    for (std::size_t i = 0; i < before.size(); ++i)
      if (std::find(now.begin(), now.end(), before[i]) == now.end())
        Emit(object, "Object", "ChildrenChanged", "remove", static_cast<int>(i), 0,
             {Any::Ref, 0, {}, server_.RefOf(before[i])});
    for (std::size_t i = 0; i < now.size(); ++i)
      if (std::find(before.begin(), before.end(), now[i]) == before.end())
        Emit(object, "Object", "ChildrenChanged", "add", static_cast<int>(i), 0,
             {Any::Ref, 0, {}, server_.RefOf(now[i])});
  }
  // Stored even when no signal was wanted, so a later listener is told only of later changes.
  before = std::move(now);
}

void EventSender::ChildrenChanging(Accessible& object) {
  if (wanted_.Wants("Object", "ChildrenChanged", "")) children_[&object] = ChildrenOf(object);
}

void EventSender::ChildrenChanged(Accessible& object) {
  TellChildren(&object, ChildrenOf(object));
}

void EventSender::WindowActivated(Accessible& window, bool active) {
  // A window first heard of when it comes up is new among the application's children.
  if (active) TellChildren(nullptr, sys::access::TopLevelAccessibles());
  Emit(&window, "Object", "StateChanged", "active", active ? 1 : 0, 0, {});
  Payload any{Any::String, 0, window.AccessibleName(), {}};
  Emit(&window, "Window", active ? "Activate" : "Deactivate", "", 0, 0, any);
}

void EventSender::Gone(Accessible& object) {
  if (focused_ == &object) focused_ = nullptr;
  children_.erase(&object);
  // A window going is one child fewer for the application.
  std::vector<Accessible*>& windows = children_[nullptr];
  if (const auto it = std::find(windows.begin(), windows.end(), &object); it != windows.end()) {
    // A copy, because TellChildren compares it with the stored list, which must still hold the
    // window.
    std::vector<Accessible*> now = windows;
    std::erase(now, &object);
    TellChildren(nullptr, std::move(now));
  }
  // Every other parent that knew it as a child hears it is gone, at the place it had.
  for (auto& [parent, children] : children_) {
    const auto it = std::find(children.begin(), children.end(), &object);
    if (it == children.end()) continue;
    if (parent && wanted_.Wants("Object", "ChildrenChanged", "remove"))
      Emit(parent, "Object", "ChildrenChanged", "remove", static_cast<int>(it - children.begin()),
           0, {Any::Ref, 0, {}, server_.RefOf(&object)});
    children.erase(it);
  }
  // Paths are forgotten last: RefOf above would otherwise give the departing object a new number,
  // and listeners could not match it.
  server_.Forget(&object);
  paths_.Forget(&object);
}

}  // namespace atspi
