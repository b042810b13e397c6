#pragma once
// What an assistive technology reads of a window or a control, and how it works it: its role,
// name, states, place, children and actions. Windows, standard controls and the class library's
// controls offer it; the accessibility bridge reads it and nothing else of them, so that a
// control kind with no accessible form is a gap the tree shows, never a guess of the bridge's.
// The bridge learns of changes through the events sink, which is null (and costs one test of a
// pointer) while no assistive technology listens.
#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"

namespace sys {

class Window;

namespace access {

// The roles the controls take, as AT-SPI names them.
enum class Role : std::uint8_t {
  Unknown,
  Frame,  // a main window
  Alert,  // a message box
  Dialog,
  PushButton,
  ToggleButton,
  CheckBox,
  List,
  ListItem,
  PageTabList,
  PageTab,
  Panel,
  Label,
  ScrollBar,
  Filler,  // a container with nothing of its own to say
};

// States, one bit each.
enum State : std::uint32_t {
  kEnabled = 1u << 0,  // and sensitive
  kFocusable = 1u << 1,
  kFocused = 1u << 2,
  kShowing = 1u << 3,  // visible with all its parents, in a shown window
  kVisible = 1u << 4,  // visible itself
  kActive = 1u << 5,   // a window: the active one
  kResizable = 1u << 6,
  kModal = 1u << 7,
  kCheckable = 1u << 8,
  kChecked = 1u << 9,
  kSelectable = 1u << 10,
  kSelected = 1u << 11,
  kPressed = 1u << 12,
  kDefault = 1u << 13,  // the button Enter presses
};

class Accessible {
 public:
  virtual Role AccessibleRole() const = 0;
  // The caption or text without the accelerator's ampersand; empty for a control without text.
  virtual std::string AccessibleName() const = 0;
  virtual std::uint32_t AccessibleStates() const = 0;
  // Where it lies in its top-level window's client coordinates; `window` receives that window
  // (null while it has none).
  virtual Rect AccessibleBounds(Window*& window) const = 0;

  virtual Accessible* AccessibleParent() const = 0;
  virtual int AccessibleChildCount() const = 0;
  // The child at `index` (0 first, in the order a user meets them); null out of range.
  virtual Accessible* AccessibleChild(int index) const = 0;
  // Its place among its parent's children; -1 without a parent. The parent's children are
  // searched unless the object knows its place.
  virtual int AccessibleIndexInParent() const;

  // Actions: what a user's click or key does, through the same code path. `name` as AT-SPI names
  // them ("click", "toggle", "press"); the key binding as a user types it ("<Alt>x"), or empty.
  // An action runs before DoAccessibleAction returns, the handlers it fires with it, and may
  // wait in a modal loop (a message box a handler shows) or end the program; false when the
  // object cannot act now (disabled, not showing) or the index is out of range.
  virtual int AccessibleActionCount() const { return 0; }
  virtual std::string AccessibleActionName(int index) const {
    (void)index;
    return {};
  }
  virtual std::string AccessibleKeyBinding(int index) const {
    (void)index;
    return {};
  }
  virtual bool DoAccessibleAction(int index) {
    (void)index;
    return false;
  }

  // Gives it the keyboard focus as a click that focuses it does, with the focus handlers; false
  // where it cannot take the focus now (not focusable, disabled or not showing).
  virtual bool GrabAccessibleFocus() { return false; }

  // Selection among the children (a list's items, a page control's tabs), as a user's click on
  // the child makes it, with its handlers; false where the children are not selectable, the
  // index is out of range or the control refused the change.
  virtual bool SelectAccessibleChild(int index) {
    (void)index;
    return false;
  }

 protected:
  ~Accessible() = default;
};

// What changed, for whoever listens. Every call names the object it is about.
class Events {
 public:
  virtual void FocusChanged(Accessible& now) = 0;
  virtual void StateChanged(Accessible& object, State state, bool on) = 0;
  virtual void NameChanged(Accessible& object) = 0;
  virtual void SelectionChanged(Accessible& object) = 0;
  // The object's children are about to change (before ChildrenChanged), so that what it had can
  // be told apart from what it gains and loses.
  virtual void ChildrenChanging(Accessible& object) = 0;
  virtual void ChildrenChanged(Accessible& object) = 0;
  virtual void WindowActivated(Accessible& window, bool active) = 0;
  // The object goes away: no call may name it again, and this one may ask it nothing (it is
  // partly destroyed already).
  virtual void Gone(Accessible& object) = 0;

 protected:
  ~Events() = default;
};

// The listener, or null while no one listens: objects test it before working out what changed.
Events* Listener();
void SetListener(Events* events);

// The object a native window shows itself as (its form, its standard control), or null.
Accessible* AccessibleOf(const Window* window);
void SetAccessibleOf(Window* window, Accessible* object);
// Where the object of a window that has none set is made on first need (a class library
// control's), so that no object is made before anyone asks for one.
using AccessibleSource = Accessible* (*)(Window* window);
void SetAccessibleSource(Window* window, AccessibleSource source);
// The top-level windows' objects (main windows and message boxes), oldest first.
std::vector<Accessible*> TopLevelAccessibles();

}  // namespace access
}  // namespace sys
