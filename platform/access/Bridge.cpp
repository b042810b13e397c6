#include "Bridge.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "DbusNames.h"
#include "ExecutablePath.h"
#include "Warnings.h"
#include "WindowSystem.h"

namespace atspi {
namespace {

// A call answered neither way within this time is given up: the bus stopped answering.
constexpr std::uint64_t kCallTimeoutUsec = 10'000'000;

Bridge& Self(void* p) {
  return *static_cast<Bridge*>(p);
}

// Sends a method call with at most one string argument; false when it could not be sent.
bool Call(BusConnection& bus, const char* destination, const char* path, const char* interface,
          const char* member, sd_bus_message_handler_t reply, void* self,
          const char* argument = nullptr, const ObjectRef* ref = nullptr) {
  const SdBusLibrary& lib = bus.Lib();
  sd_bus_message* m = nullptr;
  if (lib.message_new_method_call(bus.Bus(), &m, destination, path, interface, member) < 0)
    return false;
  const OwnedMessage owned(lib, m);
  MessageWriter out(lib, m);
  if (argument) out.String(argument);
  if (ref) out.Ref(*ref);
  return out.Ok() && lib.call_async(bus.Bus(), nullptr, m, reply, self, kCallTimeoutUsec) >= 0;
}

// The error of a reply, or null for an answer.
const sd_bus_error* ErrorOf(const SdBusLibrary& lib, sd_bus_message* m) {
  const sd_bus_error* e = lib.get_error(m);
  return e && e->name ? e : nullptr;
}

std::string PublishedAddress() {
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return address;
  if (!sys::WindowSystem::IsInitialized()) return {};
  return sys::WindowSystem::Get().TheHost().AccessibilityBusAddress();
}

}  // namespace

Bridge::Bridge(TreeServer::Application app) : app_(std::move(app)) {
  sys::WatchDescriptor(*this);
}

Bridge::~Bridge() {
  sys::StopWatching(*this);
  Disconnect();
  session_.reset();
}

int Bridge::WatchedDescriptor(short& events, int& timeoutMs) {
  events = 0;
  timeoutMs = 0;
  return -1;
}

void Bridge::OnWatchReady(short revents) {
  (void)revents;
  sys::StopWatching(*this);
  if (!started_) {
    started_ = true;
    Start();
  }
}

void Bridge::Warn(const std::string& what, const std::string& why) {
  if (warned_) return;
  warned_ = true;
  sys::PrintWarning("accessibility: " + what + (why.empty() ? "" : ": " + why));
}

void Bridge::Start() {
  if (app_.name.empty()) app_.name = sys::ExecutableName();
  std::string error;
  lib_ = LoadSdBus(error);
  if (!lib_) {
    Warn("cannot load libsystemd", error);
    return;
  }
  session_ = BusConnection::OpenSession(*lib_, error);
  if (!session_) {
    Warn("cannot connect to the session bus", error);
    return;
  }
  session_->SetOnLost([this](int e) {
    Warn("the session bus went away", std::strerror(e));
    // Left for the loop's next round: the connection calls this from its own handling.
    leave_ = true;
  });
  session_->SetAfterHandling([this] { AfterHandling(); });
  // The setting's changes, then the setting: a change between the two is not missed.
  lib_->match_signal_async(session_->Bus(), nullptr, nullptr, kA11yBusPath, kProperties,
                           "PropertiesChanged", &Bridge::OnStatusChanged, nullptr, this);
  if (!Call(*session_, kA11yBusName, kA11yBusPath, kProperties, "GetAll", &Bridge::OnStatus, this,
            kStatus))
    Warn("cannot ask the session bus for the accessibility setting", "");
}

void Bridge::ReadStatus(MessageReader& in) {
  if (!in.Enter('a', "{sv}")) return;
  while (in.Enter('e', "sv")) {
    std::string name;
    in.String(name);
    bool value = false;
    if ((name == "IsEnabled" || name == "ScreenReaderEnabled") && in.Enter('v', "b")) {
      in.Bool(value).Exit();
      (name == "IsEnabled" ? isEnabled_ : screenReader_) = value;
    } else {
      in.Skip("v");
    }
    in.Exit();
    if (!in.Ok()) return;
  }
  in.Exit();
}

int Bridge::OnStatus(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  if (const sd_bus_error* e = ErrorOf(*b.lib_, m)) {
    // No accessibility service on this desktop is no fault; a bus that does not answer is.
    if (std::strcmp(e->name, "org.freedesktop.DBus.Error.ServiceUnknown") != 0 &&
        std::strcmp(e->name, "org.freedesktop.DBus.Error.NameHasNoOwner") != 0)
      b.Warn("the accessibility setting cannot be read", e->message ? e->message : e->name);
    return 0;
  }
  MessageReader in(*b.lib_, m);
  b.ReadStatus(in);
  b.FollowSetting();
  return 0;
}

int Bridge::OnStatusChanged(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  MessageReader in(*b.lib_, m);
  std::string interface;
  if (!in.String(interface).Ok() || interface != kStatus) return 0;
  b.ReadStatus(in);
  b.FollowSetting();
  return 0;
}

void Bridge::FollowSetting() {
  const bool on = isEnabled_ || screenReader_;
  if (!on) {
    if (a11y_ || addressAsked_) leave_ = true;
    addressAsked_ = false;
    return;
  }
  leave_ = false;
  if (a11y_ || addressAsked_) return;
  // The address the desktop gives beside the display goes first, as toolkits take it; the
  // session bus is asked when there is none, or nothing listens there.
  std::string error;
  const std::string published = PublishedAddress();
  if (!published.empty() && Connect(published, error)) return;
  addressAsked_ = true;
  Call(*session_, kA11yBusName, kA11yBusPath, kA11yBusName, "GetAddress", &Bridge::OnAddress, this);
}

int Bridge::OnAddress(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  if (!b.addressAsked_) return 0;  // turned off meanwhile
  b.addressAsked_ = false;
  if (const sd_bus_error* e = ErrorOf(*b.lib_, m)) {
    b.Warn("the accessibility bus's address cannot be had", e->message ? e->message : e->name);
    return 0;
  }
  MessageReader in(*b.lib_, m);
  std::string address;
  if (!in.String(address).Ok() || address.empty()) {
    b.Warn("the accessibility bus's address cannot be had", "the answer is empty");
    return 0;
  }
  std::string error;
  if (!b.Connect(address, error))
    b.Warn("cannot connect to the accessibility bus at " + address, error);
  return 0;
}

bool Bridge::Connect(const std::string& address, std::string& error) {
  a11y_ = BusConnection::OpenAddress(*lib_, address, error);
  if (!a11y_) return false;
  a11y_->SetOnLost([this](int e) {
    Warn("the accessibility bus went away", std::strerror(e));
    leave_ = true;
  });
  a11y_->SetAfterHandling([this] { AfterHandling(); });
  server_ = std::make_unique<TreeServer>(*a11y_, paths_, app_);
  events_ = std::make_unique<EventSender>(*a11y_, paths_, *server_, wanted_);
  sd_bus* bus = a11y_->Bus();
  lib_->add_fallback(bus, nullptr, std::string(kPathPrefix).c_str(), &Bridge::OnCall, this);
  lib_->add_fallback(bus, nullptr, kCachePath, &Bridge::OnCall, this);
  lib_->match_signal_async(bus, nullptr, kRegistry, kRegistryPath, kRegistry,
                           "EventListenerRegistered", &Bridge::OnListenerRegistered, nullptr, this);
  lib_->match_signal_async(bus, nullptr, kRegistry, kRegistryPath, kRegistry,
                           "EventListenerDeregistered", &Bridge::OnListenerDeregistered, nullptr,
                           this);
  // Its answer comes after the bus's greeting: the unique name is known then, for the embedding.
  if (!Call(*a11y_, kRegistry, kRegistryPath, kRegistry, "GetRegisteredEvents",
            &Bridge::OnRegisteredEvents, this))
    Warn("cannot ask the accessibility registry", "");
  return true;
}

int Bridge::OnCall(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  return b.server_ ? b.server_->Handle(m) : 0;
}

int Bridge::OnRegisteredEvents(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  if (const sd_bus_error* e = ErrorOf(*b.lib_, m)) {
    b.Warn("the accessibility registry does not answer", e->message ? e->message : e->name);
    return 0;
  }
  MessageReader in(*b.lib_, m);
  b.wanted_.Clear();
  if (in.Enter('a', "(ss)")) {
    while (in.Enter('r', "ss")) {
      std::string bus, event;
      in.String(bus).String(event).Exit();
      if (!in.Ok()) break;
      b.wanted_.Add(bus, event);
    }
  }
  const char* unique = nullptr;
  if (b.lib_->get_unique_name(b.a11y_->Bus(), &unique) < 0 || !unique) return 0;
  b.server_->SetUniqueName(unique);
  const ObjectRef root = b.server_->RootRef();
  Call(*b.a11y_, kRegistry, kRootPath, kSocket, "Embed", &Bridge::OnEmbedded, self, nullptr, &root);
  return 0;
}

int Bridge::OnEmbedded(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  if (const sd_bus_error* e = ErrorOf(*b.lib_, m)) {
    b.Warn("the accessibility registry refused the program", e->message ? e->message : e->name);
    return 0;
  }
  MessageReader in(*b.lib_, m);
  ObjectRef desktop;
  if (in.Enter('r', "so")) in.String(desktop.bus).Path(desktop.path).Exit();
  if (in.Ok()) b.server_->SetDesktop(desktop);
  b.embedded_ = true;
  b.UpdateListener();
  return 0;
}

int Bridge::OnListenerRegistered(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  MessageReader in(*b.lib_, m);
  std::string bus, event;
  if (in.String(bus).String(event).Ok()) b.wanted_.Add(bus, event);
  b.UpdateListener();
  return 0;
}

int Bridge::OnListenerDeregistered(sd_bus_message* m, void* self, sd_bus_error*) {
  Bridge& b = Self(self);
  MessageReader in(*b.lib_, m);
  std::string bus, event;
  if (in.String(bus).String(event).Ok()) b.wanted_.Remove(bus, event);
  b.UpdateListener();
  return 0;
}

void Bridge::UpdateListener() {
  // Someone listens once an event is asked for or an object's path is handed out: the objects
  // then tell of their changes, and of their end, which takes their path with them. Until then
  // they test a null pointer and nothing more.
  const bool listens = embedded_ && events_ && (!wanted_.Empty() || paths_.Size() > 0);
  const bool set = events_ && sys::access::Listener() == events_.get();
  if (listens && !set) {
    events_->Restart();
    sys::access::SetListener(events_.get());
  } else if (!listens && set) {
    sys::access::SetListener(nullptr);
  }
}

void Bridge::AfterHandling() {
  UpdateListener();
  if (server_) {
    // What the put-off work runs may come back here from a nested loop, and run what was put
    // off meanwhile (a click on a message box's button, say).
    ++running_;
    server_->RunPutOff();
    --running_;
  }
  if (running_ > 0 || !leave_) return;
  leave_ = false;
  Disconnect();
  if (session_ && session_->Lost()) session_.reset();
}

void Bridge::Disconnect() {
  if (sys::access::Listener() == events_.get()) sys::access::SetListener(nullptr);
  events_.reset();
  server_.reset();
  paths_.Clear();
  wanted_.Clear();
  embedded_ = false;
  a11y_.reset();
}

}  // namespace atspi
