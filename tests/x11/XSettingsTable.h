/*
 * Each call encodes one setting at the end of a body and counts it, and the calls chain. The
 * header is made only when Bytes or Text is called, so the count fits whatever was added by then.
 * The byte order is fixed at construction because numbers are encoded as they are added.
 */
#pragma once
// Writes XSETTINGS tables as a manager publishes them, in either byte order, for the parser's
// tests and for the test's own manager.
#include <cstdint>
#include <string>
#include <vector>

namespace x11test {

class XSettingsTable {
 public:
  explicit XSettingsTable(bool msbFirst = false, std::uint32_t serial = 0)
      : msbFirst_(msbFirst), serial_(serial) {}

  XSettingsTable& Integer(const std::string& name, std::int32_t value,
                          std::uint32_t lastChange = 0) {
    Head(0, name, lastChange);
    Card32(static_cast<std::uint32_t>(value));
    return *this;
  }
  XSettingsTable& String(const std::string& name, const std::string& value,
                         std::uint32_t lastChange = 0) {
    Head(1, name, lastChange);
    // The length leaves out the padding: "hintslight" is written as 10 and followed by its 10
    // bytes and two zeros.
    Card32(static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return *this;
  }
  // The channels in the table's order: red, blue, green, alpha.
  XSettingsTable& Color(const std::string& name, std::uint16_t red, std::uint16_t green,
                        std::uint16_t blue, std::uint16_t alpha, std::uint32_t lastChange = 0) {
    Head(2, name, lastChange);
    Card16(red);
    Card16(blue);
    Card16(green);
    Card16(alpha);
    return *this;
  }

  // The header (byte order, serial, count) and the settings.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out;
    // A second table serves as a buffer so that Card32 writes the header in the same byte order;
    // its own serial and count stay unused.
    XSettingsTable header(msbFirst_);
    header.body_.push_back(msbFirst_ ? 1 : 0);
    header.body_.insert(header.body_.end(), 3, 0);
    header.Card32(serial_);
    header.Card32(count_);
    out = header.body_;
    out.insert(out.end(), body_.begin(), body_.end());
    return out;
  }
  std::string Text() const {
    const std::vector<std::uint8_t> bytes = Bytes();
    return std::string(bytes.begin(), bytes.end());
  }

 private:
  void Head(std::uint8_t type, const std::string& name, std::uint32_t lastChange) {
    ++count_;
    body_.push_back(type);
    body_.push_back(0);
    Card16(static_cast<std::uint16_t>(name.size()));
    Padded(name);
    Card32(lastChange);
  }
  void Card16(std::uint16_t v) {
    const std::uint8_t hi = static_cast<std::uint8_t>(v >> 8), lo = static_cast<std::uint8_t>(v);
    body_.push_back(msbFirst_ ? hi : lo);
    body_.push_back(msbFirst_ ? lo : hi);
  }
  void Card32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      // 144 * 1024 is 0x00024000: least significant byte first it gives 00 40 02 00, the other way
      // 00 02 40 00.
      const int shift = msbFirst_ ? 24 - 8 * i : 8 * i;
      body_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
  }
  void Padded(const std::string& s) {
    body_.insert(body_.end(), s.begin(), s.end());
    // The outer % 4 keeps a length that is already a multiple of four from getting four zeros: 7
    // bytes get one, 8 get none.
    body_.insert(body_.end(), (4 - s.size() % 4) % 4, 0);
  }

  bool msbFirst_;
  std::uint32_t serial_;
  std::uint32_t count_ = 0;
  std::vector<std::uint8_t> body_;
};

}  // namespace x11test
