#include "X11XSettings.h"

namespace sys::x11 {

namespace {

constexpr std::uint8_t kLsbFirst = 0;
constexpr std::uint8_t kMsbFirst = 1;
constexpr std::uint8_t kTypeInteger = 0;
constexpr std::uint8_t kTypeString = 1;
constexpr std::uint8_t kTypeColor = 2;
// The smallest setting: type, an unused byte, the name's length, an empty name, the serial and a
// four-byte value.
constexpr std::size_t kSmallestSetting = 12;

// Walks the bytes front to back; every read first checks that what it takes is there.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, bool msbFirst) : rest_(bytes), msbFirst_(msbFirst) {}

  std::size_t Left() const { return rest_.size(); }

  bool Skip(std::size_t n) {
    if (n > rest_.size()) return false;
    rest_ = rest_.subspan(n);
    return true;
  }
  bool Card8(std::uint8_t& out) {
    if (rest_.empty()) return false;
    out = rest_[0];
    return Skip(1);
  }
  bool Card16(std::uint16_t& out) {
    if (rest_.size() < 2) return false;
    out = msbFirst_ ? static_cast<std::uint16_t>(rest_[0] << 8 | rest_[1])
                    : static_cast<std::uint16_t>(rest_[1] << 8 | rest_[0]);
    return Skip(2);
  }
  bool Card32(std::uint32_t& out) {
    if (rest_.size() < 4) return false;
    const std::uint32_t b0 = rest_[0], b1 = rest_[1], b2 = rest_[2], b3 = rest_[3];
    out = msbFirst_ ? b0 << 24 | b1 << 16 | b2 << 8 | b3 : b3 << 24 | b2 << 16 | b1 << 8 | b0;
    return Skip(4);
  }
  // `length` bytes and the padding that takes them to a multiple of four.
  bool PaddedString(std::uint32_t length, std::string& out) {
    const std::uint64_t padded = (static_cast<std::uint64_t>(length) + 3) / 4 * 4;
    if (padded > rest_.size()) return false;
    out.assign(reinterpret_cast<const char*>(rest_.data()), length);
    return Skip(static_cast<std::size_t>(padded));
  }

 private:
  std::span<const std::uint8_t> rest_;
  bool msbFirst_;
};

// A name from the table as a message may show it: printable ASCII, and not too long.
std::string Shown(std::string_view name) {
  std::string out;
  for (const char c : name.substr(0, 64)) out += c >= 0x20 && c < 0x7F ? c : '?';
  return out;
}

}  // namespace

const XSetting* XSettings::Find(std::string_view name) const {
  for (auto it = settings.rbegin(); it != settings.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

std::optional<XSettings> ParseXSettings(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.empty()) {
    error = "it is empty";
    return std::nullopt;
  }
  const std::uint8_t order = bytes[0];
  if (order != kLsbFirst && order != kMsbFirst) {
    error = "its byte order " + std::to_string(order) + " is neither 0 nor 1";
    return std::nullopt;
  }
  Reader in(bytes, order == kMsbFirst);
  XSettings table;
  std::uint32_t count = 0;
  if (!in.Skip(4) || !in.Card32(table.serial) || !in.Card32(count)) {
    error = "its header is cut short";
    return std::nullopt;
  }
  if (count > in.Left() / kSmallestSetting) {
    error = "it claims " + std::to_string(count) + " settings in " + std::to_string(in.Left()) +
            " bytes";
    return std::nullopt;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string which = "setting " + std::to_string(i + 1) + " of " + std::to_string(count);
    std::uint8_t type = 0;
    std::uint16_t nameLength = 0;
    XSetting setting;
    if (!in.Card8(type) || !in.Skip(1) || !in.Card16(nameLength) ||
        !in.PaddedString(nameLength, setting.name) || !in.Card32(setting.lastChange)) {
      error = which + " is cut short";
      return std::nullopt;
    }
    bool whole = false;
    switch (type) {
      case kTypeInteger: {
        std::uint32_t value = 0;
        whole = in.Card32(value);
        setting.value = static_cast<std::int32_t>(value);
        break;
      }
      case kTypeString: {
        std::uint32_t length = 0;
        std::string text;
        whole = in.Card32(length) && in.PaddedString(length, text);
        setting.value = std::move(text);
        break;
      }
      case kTypeColor: {
        // The colour's channels come in this order: red, blue, green, alpha.
        XSettingColor c;
        whole = in.Card16(c.red) && in.Card16(c.blue) && in.Card16(c.green) && in.Card16(c.alpha);
        setting.value = c;
        break;
      }
      default:
        error =
            which + " (" + Shown(setting.name) + ") has the unknown type " + std::to_string(type);
        return std::nullopt;
    }
    if (!whole) {
      error = which + " (" + Shown(setting.name) + ") is cut short";
      return std::nullopt;
    }
    table.settings.push_back(std::move(setting));
  }
  return table;
}

}  // namespace sys::x11
