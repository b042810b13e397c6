// The Accessible and Application interfaces, the properties and the introspection of every
// object, and the dispatch of the calls to the interfaces.
#include "TreeServer.h"

#include <algorithm>
#include <cerrno>
#include <clocale>

#include "AtspiVocabulary.h"
#include "DbusNames.h"

namespace atspi {

using sys::access::Accessible;

namespace {

// The properties of each interface, with their D-Bus types.
struct PropertyInfo {
  // One of the names in DbusNames.h, compared by content.
  const char* interface;
  const char* name;
  // The signature of the value inside the variant; Property opens the variant with it.
  const char* type;
};
// GetAll answers in this order. A new row also needs a branch in Property that writes a value of
// the stated type, or the variant would be closed with nothing in it.
constexpr PropertyInfo kPropertyTable[] = {
    {kAccessible, "Name", "s"},
    {kAccessible, "Description", "s"},
    {kAccessible, "Parent", "(so)"},
    {kAccessible, "ChildCount", "i"},
    {kAccessible, "Locale", "s"},
    {kAccessible, "AccessibleId", "s"},
    {kAccessible, "HelpText", "s"},
    {kApplication, "ToolkitName", "s"},
    {kApplication, "Version", "s"},
    {kApplication, "AtspiVersion", "s"},
    {kApplication, "Id", "i"},
    {kAction, "NActions", "i"},
    {kSelection, "NSelectedChildren", "i"},
};

// The pair has to match: "ChildCount" is "i" under Accessible and null under Application.
const char* PropertyType(const std::string& interface, const std::string& name) {
  for (const PropertyInfo& p : kPropertyTable)
    if (interface == p.interface && name == p.name) return p.type;
  return nullptr;
}

std::string Locale() {
  // With a null locale, setlocale only reports the current setting and changes nothing.
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  return locale ? locale : "C";
}

bool HasSelectableChildren(const Accessible& a) {
  using sys::access::Role;
  const Role role = a.AccessibleRole();
  // These roles count even when empty, so that the Selection interface does not come and go with
  // their items. Other roles are judged by their first child alone.
  if (role == Role::List || role == Role::PageTabList) return true;
  const Accessible* first = a.AccessibleChildCount() > 0 ? a.AccessibleChild(0) : nullptr;
  return first && (first->AccessibleStates() & sys::access::kSelectable);
}

// A reply sent is a call handled, whatever number sd-bus gave for the sending.
int Answered(int sent) {
  return sent < 0 ? sent : 1;
}

}  // namespace

TreeServer::TreeServer(BusConnection& bus, ObjectPaths& paths, Application app)
    : bus_(bus), paths_(paths), app_(std::move(app)) {}

// Null stands for the application. Asking for an object's reference also registers its path, so
// whatever is sent to a client can be found again by Handle.
ObjectRef TreeServer::RefOf(Accessible* object) {
  if (!object) return RootRef();
  return {unique_, paths_.PathOf(object)};
}

// Routes one incoming call and turns Reply's result into an answer: 0 becomes UnknownMethod, a
// negative result or a failed writer becomes InvalidArgs, and anything else sends the reply that
// was filled in. Returning 0 from here leaves the message to sd-bus as not handled.
int TreeServer::Handle(sd_bus_message* call) {
  const SdBusLibrary& lib = bus_.Lib();
  const char* path = lib.get_path(call);
  const char* interface = lib.get_interface(call);
  const char* member = lib.get_member(call);
  if (!path || !member) return 0;
  // Taken before the lookup, because the cache path belongs to no object and would be answered
  // with UnknownObject.
  if (std::string_view(path) == kCachePath) return CacheCall(call, interface, member);
  // A null node means the application root from here on; an unknown path never gets past the check
  // below.
  Node node = nullptr;
  if (std::string_view(path) != kRootPath) {
    node = paths_.Find(path);
    if (!node)
      return Answered(lib.reply_method_errorf(call, kErrorUnknownObject, "No object at %s", path));
  }
  sd_bus_message* reply = nullptr;
  if (lib.message_new_method_return(call, &reply) < 0) return -ENOMEM;
  const OwnedMessage owned(lib, reply);
  MessageWriter out(lib, reply);
  // D-Bus lets a caller leave out the interface. It becomes an empty name, which no object offers,
  // so such a call ends as UnknownMethod.
  const int r = Reply(call, node, interface ? interface : "", member, out);
  if (r == 0)
    return Answered(lib.reply_method_errorf(call, kErrorUnknownMethod, "No method %s.%s here",
                                            interface ? interface : "", member));
  if (r < 0 || !out.Ok())
    return Answered(lib.reply_method_errorf(call, kErrorInvalidArgs,
                                            "Cannot read the arguments of %s", member));
  lib.send(bus_.Bus(), reply, nullptr);
  return 1;
}

int TreeServer::CacheCall(sd_bus_message* call, const char* interface, const char* member) {
  // The objects are read as they stand, never kept by the client: the cache holds nothing.
  const SdBusLibrary& lib = bus_.Lib();
  if (!interface || std::string_view(interface) != kCache || std::string_view(member) != "GetItems")
    return Answered(
        lib.reply_method_errorf(call, kErrorUnknownMethod, "No method %s here", member));
  sd_bus_message* reply = nullptr;
  if (lib.message_new_method_return(call, &reply) < 0) return -ENOMEM;
  const OwnedMessage owned(lib, reply);
  MessageWriter out(lib, reply);
  // An empty array still has to carry the full element signature, since the client checks the type
  // of the reply.
  out.Open('a', "((so)(so)(so)iiassusau)").Close();
  if (out.Ok()) lib.send(bus_.Bus(), reply, nullptr);
  return 1;
}

// The one place that decides what an object supports. Introspection, GetInterfaces, the property
// calls and the dispatch all go through it, so what is advertised and what is answered agree.
bool TreeServer::Offers(Node node, const std::string& interface) const {
  if (interface == kAccessible) return true;
  // The root has Accessible and Application only; the tests below it dereference the node.
  if (!node) return interface == kApplication;
  if (interface == kComponent) return true;
  if (interface == kAction) return node->AccessibleActionCount() > 0;
  if (interface == kSelection) return HasSelectableChildren(*node);
  return false;
}

std::vector<const char*> TreeServer::Interfaces(Node node) const {
  std::vector<const char*> all;
  for (const char* i : {kAccessible, kApplication, kComponent, kAction, kSelection})
    if (Offers(node, i)) all.push_back(i);
  return all;
}

// Returns 1 when the reply is filled in, 0 when there is no such method, and -1 when the arguments
// or the property are no good. On 0 or -1 Handle discards whatever was already written.
int TreeServer::Reply(sd_bus_message* call, Node node, const std::string& interface,
                      const std::string& member, MessageWriter& out) {
  MessageReader in(bus_.Lib(), call);
  if (interface == kProperties) {
    std::string iface, name;
    if (member == "Get") {
      if (!in.String(iface).String(name).Ok()) return -1;
      // An interface the object lacks is refused even if the table knows the property, so NActions
      // fails on an object without actions.
      if (!Offers(node, iface) || !Property(node, iface, name, out)) return -1;
      return 1;
    }
    if (member == "GetAll") {
      if (!in.String(iface).Ok()) return -1;
      if (Offers(node, iface)) {
        GetAll(node, iface, out);
      } else {
        // Unlike Get, an interface not offered is no error here: the caller receives an empty
        // dictionary.
        out.Open('a', "{sv}").Close();
      }
      return 1;
    }
    if (member == "Set") {
      // The registry numbers the application; nothing else may be set.
      if (!in.String(iface).String(name).Ok()) return -1;
      // The value arrives in a variant, which must be entered as an integer before it can be read.
      if (node || iface != kApplication || name != "Id" || !in.Enter('v', "i")) return -1;
      std::int32_t id = 0;
      if (!in.Int32(id).Exit().Ok()) return -1;
      appId_ = id;
      return 1;
    }
    return 0;
  }
  if (interface == kIntrospectable) {
    if (member != "Introspect") return 0;
    out.String(Introspection(node));
    return 1;
  }
  // Nothing has been read from the call on this way, so the handlers below can start their own
  // readers at the first argument.
  if (!Offers(node, interface)) return 0;
  if (interface == kAccessible) return AccessibleCall(call, node, member, out);
  if (interface == kApplication) return ApplicationCall(call, member, out);
  if (interface == kComponent) return ComponentCall(call, node, member, out);
  if (interface == kAction) return ActionCall(call, node, member, out);
  if (interface == kSelection) return SelectionCall(call, node, member, out);
  return 0;
}

bool TreeServer::Property(Node node, const std::string& interface, const std::string& name,
                          MessageWriter& out) {
  // The branches below look at the name alone; this lookup is what ties a name to its interface,
  // and it fails before anything is written.
  const char* type = PropertyType(interface, name);
  if (!type) return false;
  out.Open('v', type);
  if (name == "Name") {
    out.String(node ? node->AccessibleName() : app_.name);
  } else if (name == "Description" || name == "AccessibleId" || name == "HelpText") {
    out.String("");
  } else if (name == "Parent") {
    out.Ref(ParentRef(node));
  } else if (name == "ChildCount") {
    out.Int32(ChildCount(node));
  } else if (name == "Locale") {
    out.String(Locale());
  } else if (name == "ToolkitName") {
    out.String(app_.toolkit);
  } else if (name == "Version") {
    out.String(app_.version);
  } else if (name == "AtspiVersion") {
    out.String("2.1");
  } else if (name == "Id") {
    out.Int32(appId_);
  } else if (name == "NActions") {
    out.Int32(node ? node->AccessibleActionCount() : 0);
  } else if (name == "NSelectedChildren") {
    out.Int32(static_cast<std::int32_t>(SelectedChildren(node).size()));
  }
  out.Close();
  return true;
}

void TreeServer::GetAll(Node node, const std::string& interface, MessageWriter& out) {
  out.Open('a', "{sv}");
  for (const PropertyInfo& p : kPropertyTable) {
    if (interface != p.interface) continue;
    out.Open('e', "sv").String(p.name);
    // The result needs no check, as the name comes from the table that Property looks it up in.
    Property(node, interface, p.name, out);
    out.Close();
  }
  out.Close();
}

// The root's children are the top-level windows. A negative count from an object is taken as none,
// so loops over it simply do not run.
int TreeServer::ChildCount(Node node) const {
  if (!node) return static_cast<int>(sys::access::TopLevelAccessibles().size());
  return std::max(0, node->AccessibleChildCount());
}

TreeServer::Node TreeServer::Child(Node node, int index) const {
  if (index < 0) return nullptr;
  if (!node) {
    // The list is fetched anew on each call, so an index is good only for the windows of that
    // moment.
    const auto tops = sys::access::TopLevelAccessibles();
    return index < static_cast<int>(tops.size()) ? tops[static_cast<std::size_t>(index)] : nullptr;
  }
  return node->AccessibleChild(index);
}

ObjectRef TreeServer::ParentRef(Node node) {
  // Until a desktop reference is known, the application's parent is the null path under its own
  // bus name.
  if (!node) return desktop_.bus.empty() ? ObjectRef{unique_, kNullPath} : desktop_;
  // A top-level object has a null parent, which RefOf turns into the application root.
  return RefOf(node->AccessibleParent());
}

// Searches the parent's children for the object itself. A null parent means the windows are
// searched, so the second of three windows gives 1. The root, or an object its parent does not
// list, gives -1.
int TreeServer::IndexInParent(Node node) const {
  if (!node) return -1;
  Node parent = node->AccessibleParent();
  const int count = ChildCount(parent);
  for (int i = 0; i < count; ++i)
    if (Child(parent, i) == node) return i;
  return -1;
}

// Node may be null in every branch, so each has an answer for the application too. An unknown
// member returns 0 and becomes UnknownMethod.
int TreeServer::AccessibleCall(sd_bus_message* call, Node node, const std::string& member,
                               MessageWriter& out) {
  MessageReader in(bus_.Lib(), call);
  if (member == "GetChildAtIndex") {
    std::int32_t index = 0;
    if (!in.Int32(index).Ok()) return -1;
    Node child = Child(node, index);
    // A missing child is still a valid answer: the null path stands for it, since a D-Bus
    // reference cannot be empty.
    out.Ref(child ? RefOf(child) : ObjectRef{unique_, kNullPath});
  } else if (member == "GetChildren") {
    out.Open('a', "(so)");
    const int count = ChildCount(node);
    for (int i = 0; i < count; ++i)
      if (Node child = Child(node, i)) out.Ref(RefOf(child));
    out.Close();
  } else if (member == "GetIndexInParent") {
    out.Int32(IndexInParent(node));
  } else if (member == "GetRelationSet") {
    out.Open('a', "(ua(so))").Close();
  } else if (member == "GetRole") {
    out.UInt32(node ? RoleNumber(node->AccessibleRole()) : kRoleApplication);
  } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
    out.String(node ? RoleName(node->AccessibleRole()) : "application");
  } else if (member == "GetState") {
    const StateSet set = node ? ToStateSet(node->AccessibleStates()) : StateSet{};
    // The state bits go out as two 32-bit words, the low one first.
    out.Open('a', "u").UInt32(set.low).UInt32(set.high).Close();
  } else if (member == "GetAttributes") {
    // The first Close ends the dictionary entry and the second the array.
    out.Open('a', "{ss}").Open('e', "ss").String("toolkit").String(app_.toolkit).Close().Close();
  } else if (member == "GetApplication") {
    out.Ref(RootRef());
  } else if (member == "GetInterfaces") {
    out.Open('a', "s");
    for (const char* i : Interfaces(node)) out.String(i);
    out.Close();
  } else {
    return 0;
  }
  return 1;
}

int TreeServer::ApplicationCall(sd_bus_message* call, const std::string& member,
                                MessageWriter& out) {
  MessageReader in(bus_.Lib(), call);
  if (member == "GetLocale") {
    std::uint32_t category = 0;
    // The category must be readable, or the call fails as InvalidArgs.
    if (!in.UInt32(category).Ok()) return -1;
    out.String(Locale());
    return 1;
  }
  return 0;
}

// Names the interfaces without listing their methods, and follows Interfaces, so two objects can
// get different answers. The names are fixed constants, which is why they go into the XML
// unescaped.
std::string TreeServer::Introspection(Node node) const {
  std::string xml =
      "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
      "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n"
      " <interface name=\"org.freedesktop.DBus.Properties\"/>\n"
      " <interface name=\"org.freedesktop.DBus.Introspectable\"/>\n";
  for (const char* i : Interfaces(node)) xml += std::string(" <interface name=\"") + i + "\"/>\n";
  return xml + "</node>\n";
}

}  // namespace atspi
