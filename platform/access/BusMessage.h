#pragma once
// Writing and reading sd-bus messages through the loaded library: the first failure is kept and
// every later step does nothing, so that a handler checks once, at the end.
#include <cstdint>
#include <string>

#include "SdBusLibrary.h"

namespace atspi {

// An object as AT-SPI names one: its connection's unique name and its path.
struct ObjectRef {
  std::string bus;
  std::string path;
};

class MessageWriter {
 public:
  MessageWriter(const SdBusLibrary& lib, sd_bus_message* m) : lib_(lib), m_(m) {}

  MessageWriter& String(const std::string& s) { return Basic('s', s.c_str()); }
  MessageWriter& Path(const std::string& p) { return Basic('o', p.c_str()); }
  MessageWriter& Int32(std::int32_t v) { return Basic('i', &v); }
  MessageWriter& UInt32(std::uint32_t v) { return Basic('u', &v); }
  MessageWriter& Int16(std::int16_t v) { return Basic('n', &v); }
  MessageWriter& Double(double v) { return Basic('d', &v); }
  MessageWriter& Bool(bool b) {
    const int v = b ? 1 : 0;
    return Basic('b', &v);
  }
  MessageWriter& Ref(const ObjectRef& r);  // (so)
  MessageWriter& Open(char type, const char* contents);
  MessageWriter& Close();

  bool Ok() const { return status_ >= 0; }
  int Status() const { return status_; }
  sd_bus_message* Get() const { return m_; }

 private:
  MessageWriter& Basic(char type, const void* p);

  const SdBusLibrary& lib_;
  sd_bus_message* m_;
  int status_ = 0;
};

class MessageReader {
 public:
  MessageReader(const SdBusLibrary& lib, sd_bus_message* m) : lib_(lib), m_(m) {}

  MessageReader& String(std::string& s);
  MessageReader& Path(std::string& p);
  MessageReader& Int32(std::int32_t& v) { return Basic('i', &v); }
  MessageReader& UInt32(std::uint32_t& v) { return Basic('u', &v); }
  MessageReader& Bool(bool& b);
  // Enters a container; false (without failing) at the end of the enclosing one.
  bool Enter(char type, const char* contents);
  MessageReader& Exit();
  MessageReader& Skip(const char* types);
  // The type of what comes next, 0 at the end of the container.
  char Peek(const char** contents = nullptr);

  bool Ok() const { return status_ >= 0; }

 private:
  MessageReader& Basic(char type, void* p);

  const SdBusLibrary& lib_;
  sd_bus_message* m_;
  int status_ = 0;
};

// Holds a reference to a message made, and drops it.
class OwnedMessage {
 public:
  OwnedMessage(const SdBusLibrary& lib, sd_bus_message* m) : lib_(lib), m_(m) {}
  ~OwnedMessage() {
    if (m_) lib_.message_unref(m_);
  }
  OwnedMessage(const OwnedMessage&) = delete;
  OwnedMessage& operator=(const OwnedMessage&) = delete;
  sd_bus_message* Get() const { return m_; }

 private:
  const SdBusLibrary& lib_;
  sd_bus_message* m_;
};

}  // namespace atspi
