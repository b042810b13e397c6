// Which events the bridge sends: those an assistive technology asked the registry for, as the
// registry spells them back.
#include "RegisteredEvents.h"

#include <gtest/gtest.h>

namespace atspi {
namespace {

// Exercises the set of events that listeners have asked for: registered names go in through Add
// under a listener's bus name, and Wants is then asked about one event given as kind, member and
// detail. The first test runs a table of single registrations; the second carries one set through
// adds and removes, so the order of its steps matters.
struct Case {
  const char* registered;
  const char* kind;
  const char* member;
  const char* detail;
  bool wanted;
};

TEST(RegisteredEventsTest, MatchesAsTheRegistrySpellsThem) {
  // Case and hyphens make no difference, and a part left out or empty matches anything: "Object:"
  // wants even ChildrenChanged. A part that is given must match.
  const Case cases[] = {
      {"Object:StateChanged:Focused", "Object", "StateChanged", "focused", true},
      {"Object:StateChanged:Focused", "Object", "StateChanged", "checked", false},
      {"Object:StateChanged:", "Object", "StateChanged", "checked", true},
      {"object:state-changed", "Object", "StateChanged", "pressed", true},
      {"Object:", "Object", "ChildrenChanged", "add", true},
      {"Object", "Window", "Activate", "", false},
      {"Window:Activate:", "Window", "Activate", "", true},
      {"Window:Activate:", "Window", "Deactivate", "", false},
      {"Object:PropertyChange:AccessibleName", "Object", "PropertyChange", "accessible-name", true},
      {"object:property-change:accessible-description", "Object", "PropertyChange",
       "accessible-name", false},
      {"focus:", "Focus", "Focus", "", true},
      {"Object:StateChanged:Focused:Extra", "Object", "StateChanged", "focused", false},
  };
  for (const Case& c : cases) {
    // A new set for each row, or a broad registration such as "Object:" would answer for the rows
    // after it.
    RegisteredEvents events;
    events.Add(":1.1", c.registered);
    EXPECT_EQ(events.Wants(c.kind, c.member, c.detail), c.wanted)
        << c.registered << " for " << c.kind << ":" << c.member << ":" << c.detail;
  }
}

TEST(RegisteredEventsTest, OneListenerLeavingKeepsAnother) {
  RegisteredEvents events;
  EXPECT_FALSE(events.Wants("Object", "StateChanged", "focused"));
  events.Add(":1.1", "Object:StateChanged:Focused");
  events.Add(":1.2", "object:state-changed:focused");
  events.Remove(":1.1", "Object:StateChanged:Focused");
  EXPECT_TRUE(events.Wants("Object", "StateChanged", "focused"));
  // Another listener's name, or another event, removes nothing.
  events.Remove(":1.3", "Object:StateChanged:Focused");
  events.Remove(":1.2", "Object:StateChanged:Checked");
  EXPECT_TRUE(events.Wants("Object", "StateChanged", "focused"));
  // Added as "object:state-changed:focused" and removed in the other spelling, so Remove has to
  // match names as loosely as Wants does.
  events.Remove(":1.2", "Object:StateChanged:Focused");
  EXPECT_FALSE(events.Wants("Object", "StateChanged", "focused"));
  EXPECT_TRUE(events.Empty());
}

}  // namespace
}  // namespace atspi
