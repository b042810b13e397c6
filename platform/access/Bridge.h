#pragma once
// The program on the AT-SPI 2 accessibility bus. From the loop's first idle moment (the first
// frame is out by then) it asks the session bus whether accessibility is on and where its bus
// is, never waiting for the answer; it follows the setting, so that a screen reader started later
// finds the program running; while it is on, the program is registered with the registry and its
// objects answer from the live tree. A bus that fails is one warning line, and the program goes
// on without it.
#include <memory>
#include <string>

#include "BusConnection.h"
#include "DescriptorWatch.h"
#include "EventSender.h"
#include "ObjectPaths.h"
#include "RegisteredEvents.h"
#include "TreeServer.h"

namespace atspi {

class Bridge final : public sys::DescriptorWatch {
 public:
  explicit Bridge(TreeServer::Application app);
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // The first idle moment: the start.
  int WatchedDescriptor(short& events, int& timeoutMs) override;
  void OnWatchReady(short revents) override;

 private:
  void Start();
  void Warn(const std::string& what, const std::string& why);

  // The session bus: the setting and the accessibility bus's address.
  static int OnStatus(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnStatusChanged(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnAddress(sd_bus_message* m, void* self, sd_bus_error* error);
  // Reads IsEnabled and ScreenReaderEnabled from an a{sv}, as far as it has them.
  void ReadStatus(MessageReader& in);
  void FollowSetting();
  // False, with the reason in `error`, when nothing listens at `address`.
  bool Connect(const std::string& address, std::string& error);

  // The accessibility bus.
  static int OnCall(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnRegisteredEvents(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnEmbedded(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnListenerRegistered(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnListenerDeregistered(sd_bus_message* m, void* self, sd_bus_error* error);
  // Sets the objects' listener while someone listens, and takes it away when no one does.
  void UpdateListener();
  void AfterHandling();
  // Leaves the accessibility bus: the tree is no longer served and no listener is set.
  void Disconnect();

  TreeServer::Application app_;
  const SdBusLibrary* lib_ = nullptr;
  bool started_ = false;
  bool warned_ = false;
  std::unique_ptr<BusConnection> session_;
  bool isEnabled_ = false;
  bool screenReader_ = false;
  bool addressAsked_ = false;

  std::unique_ptr<BusConnection> a11y_;
  ObjectPaths paths_;
  RegisteredEvents wanted_;
  std::unique_ptr<TreeServer> server_;
  std::unique_ptr<EventSender> events_;
  bool embedded_ = false;
  // Nested loops run from put-off work: the connection is left only once they are done.
  int running_ = 0;
  bool leave_ = false;
};

}  // namespace atspi
