// Reading the LC_TIME locale. A format is cut into conversions and literal text the way strftime
// reads it, so that flags, widths and modifiers change the fields as they change what strftime
// prints.
#include "LocalePosix.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace sys {
namespace {

// One piece of a format: literal text, or a conversion with its flags, width and modifier.
struct FormatToken {
  std::string raw;   // the piece as written
  std::string text;  // for literal text: what it prints
  char conversion = 0;
  char pad = 0;  // '0', '_' or '-' when a flag asks for that padding; 0 for the default
  int width = -1;
  char modifier = 0;
  bool IsConversion() const { return conversion != 0; }
};

bool IsHourConversion(char c) {
  return c == 'H' || c == 'I' || c == 'k' || c == 'l';
}

std::vector<FormatToken> Tokenize(std::string_view format) {
  std::vector<FormatToken> tokens;
  auto addLiteral = [&](std::string_view raw, std::string_view text) {
    if (tokens.empty() || tokens.back().IsConversion()) tokens.push_back({});
    tokens.back().raw += raw;
    tokens.back().text += text;
  };
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      addLiteral(format.substr(i, 1), format.substr(i, 1));
      ++i;
      continue;
    }
    FormatToken token;
    size_t j = i + 1;
    while (j < format.size() && std::strchr("-_0^#", format[j])) {
      if (format[j] == '-' || format[j] == '_' || format[j] == '0') token.pad = format[j];
      ++j;
    }
    if (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
      token.width = 0;
      while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
        if (token.width < 1000) token.width = token.width * 10 + (format[j] - '0');
        ++j;
      }
    }
    if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) token.modifier = format[j++];
    if (j >= format.size()) {
      // A conversion cut off at the end prints as written.
      addLiteral(format.substr(i), format.substr(i));
      break;
    }
    const std::string_view raw = format.substr(i, j + 1 - i);
    const char c = format[j];
    if (c == '%') {
      addLiteral(raw, "%");
    } else if (IsHourConversion(c) && token.modifier == 'E') {
      // strftime has no era form of the hour and prints such a conversion as written.
      addLiteral(raw, raw);
    } else {
      token.raw = std::string(raw);
      token.conversion = c;
      tokens.push_back(std::move(token));
    }
    i = j + 1;
  }
  return tokens;
}

// Expands composites with each of %X and %r made once: a locale's T_FMT may name %X or %r many
// times and they may name each other, and expanding every mention anew grows the picture
// exponentially. A composite named again while it is being made (a format that names itself) is
// written as it is.
class CompositeExpander {
 public:
  explicit CompositeExpander(const PosixTimeData& data) : data_(data) {}

  // Appends `format` expanded to `out`; false when the result would pass the bound.
  bool Append(std::string_view format, std::string& out) {
    for (const FormatToken& token : Tokenize(format)) {
      std::string_view text = token.raw;
      const bool plain = token.modifier == 0;
      if (token.conversion == 'T' && plain) {
        text = "%H:%M:%S";
      } else if (token.conversion == 'R' && plain) {
        text = "%H:%M";
      } else if (token.conversion == 'r' && plain) {
        // A locale without a 12-hour picture gets the one strftime falls back on.
        const std::string& ampm = data_.timeFormatAmPm;
        if (!Make(twelveHour_, ampm.empty() ? std::string_view("%I:%M:%S %p") : ampm, text))
          return false;
      } else if (token.conversion == 'X' && token.modifier != 'O') {
        // %EX names the era's time format; it is taken as the plain one.
        if (!Make(time_, data_.timeFormat, text)) return false;
      }
      if (out.size() + text.size() > kMaxExpandedTimeFormat) return false;
      out += text;
    }
    return true;
  }

 private:
  struct Composite {
    enum class State { NotMade, Making, Made, TooLong } state = State::NotMade;
    std::string text;
  };

  // Sets `text` to the composite's expansion, made the first time it is asked for; leaves it as
  // written while the composite is being made. False when the expansion is past the bound.
  bool Make(Composite& c, std::string_view format, std::string_view& text) {
    if (c.state == Composite::State::NotMade) {
      c.state = Composite::State::Making;
      std::string made;
      const bool fits = Append(format, made);
      if (fits) c.text = std::move(made);
      c.state = fits ? Composite::State::Made : Composite::State::TooLong;
    }
    if (c.state == Composite::State::TooLong) return false;
    if (c.state == Composite::State::Made) text = c.text;
    return true;
  }

  const PosixTimeData& data_;
  Composite time_, twelveHour_;
};

// The conversion that follows the token at `from`, and the literal text printed between them.
struct FieldAfter {
  size_t index;
  std::string textBefore;
};

std::optional<FieldAfter> NextField(const std::vector<FormatToken>& tokens, size_t from) {
  // Literal text and conversions alternate, so the next conversion is at most two pieces on.
  size_t next = from + 1;
  std::string text;
  if (next < tokens.size() && !tokens[next].IsConversion()) text = tokens[next++].text;
  if (next >= tokens.size()) return std::nullopt;
  return FieldAfter{next, std::move(text)};
}

bool HasLeadingZero(const FormatToken& hour) {
  char pad = (hour.conversion == 'H' || hour.conversion == 'I') ? '0' : '_';
  if (hour.pad) pad = hour.pad;
  const int width = hour.width >= 0 ? hour.width : 2;
  return pad == '0' && width >= 2;
}

bool IsUtf8Name(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

// Whether the name says its character set is UTF-8 ("ru_RU.UTF-8", "sr_RS.utf8@latin"): the
// locale's files need not be opened to know.
bool NamesUtf8(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string codeset(name.substr(dot + 1, name.find('@', dot) - dot - 1));
  return IsUtf8Name(codeset.c_str());
}

// The character set the locale's texts are written in, when it is not UTF-8.
std::optional<std::string> ForeignCodeset(const std::string& name) {
  if (NamesUtf8(name)) return std::nullopt;
  locale_t ctype = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
  if (!ctype) return std::nullopt;
  std::optional<std::string> codeset;
  const char* set = nl_langinfo_l(CODESET, ctype);
  if (set && *set && !IsUtf8Name(set)) codeset = set;
  freelocale(ctype);
  return codeset;
}

// The text in UTF-8; unchanged when it cannot be converted (the text drawer shows bad bytes as
// replacement characters).
std::string ToUtf8(const std::string& text, iconv_t converter) {
  if (text.empty()) return text;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return text;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

PosixTimeData CLocaleTimeData() {
  return {"%H:%M:%S", "%I:%M:%S %p", "AM", "PM"};
}

std::string ResolveTimeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

PosixTimeData ReadPosixTimeData(const std::string& name) {
  if (name.empty() || name == "C" || name == "POSIX") return CLocaleTimeData();
  locale_t time = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
  if (!time) return CLocaleTimeData();
  auto item = [time](nl_item what) {
    const char* text = nl_langinfo_l(what, time);
    return std::string(text ? text : "");
  };
  PosixTimeData data{item(T_FMT), item(T_FMT_AMPM), item(AM_STR), item(PM_STR)};
  freelocale(time);

  if (const std::optional<std::string> codeset = ForeignCodeset(name)) {
    iconv_t converter = iconv_open("UTF-8", codeset->c_str());
    if (converter != reinterpret_cast<iconv_t>(-1)) {
      for (std::string* text : {&data.timeFormat, &data.timeFormatAmPm, &data.am, &data.pm})
        *text = ToUtf8(*text, converter);
      iconv_close(converter);
    }
  }
  return data;
}

std::optional<std::string> ExpandTimeFormat(std::string_view format, const PosixTimeData& data) {
  std::string out;
  if (!CompositeExpander(data).Append(format, out)) return std::nullopt;
  return out;
}

LocaleItems DeriveTimeItems(const PosixTimeData& data) {
  LocaleItems items;
  items.amDesignator = data.am;
  items.pmDesignator = data.pm;

  // A picture past the bound is no time format a locale means: it shows none of the items.
  const std::optional<std::string> picture = ExpandTimeFormat(data.timeFormat, data);
  if (!picture) return items;
  const std::vector<FormatToken> tokens = Tokenize(*picture);
  size_t hour = 0;
  while (hour < tokens.size() && !IsHourConversion(tokens[hour].conversion)) ++hour;
  if (hour == tokens.size()) return items;

  const FormatToken& field = tokens[hour];
  const bool twelveHour = field.conversion == 'I' || field.conversion == 'l';
  items.hourClock = twelveHour ? "0" : "1";
  items.leadingZero = HasLeadingZero(field) ? "1" : "0";

  items.markerPosition = "0";
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].conversion == 'p' || tokens[i].conversion == 'P') {
      items.markerPosition = i < hour ? "1" : "0";
      break;
    }
  }

  // One separator stands for the text between hour and minute and between minute and second, so
  // a picture that writes a different text after each field ("%H時%M分%S秒") gives none.
  const std::optional<FieldAfter> minute = NextField(tokens, hour);
  if (!minute || tokens[minute->index].conversion != 'M') return items;
  const std::optional<FieldAfter> second = NextField(tokens, minute->index);
  if (!second || tokens[second->index].conversion != 'S') return items;
  if (minute->textBefore == second->textBefore) items.timeSeparator = minute->textBefore;
  return items;
}

LocaleItems ReadUserTimeItems() {
  // The items are asked for one by one, each twice (for the room, then the text): the locale's
  // files are read once per locale name rather than at every call.
  static std::optional<std::pair<std::string, LocaleItems>> last;
  std::string name = ResolveTimeLocaleName();
  if (!last || last->first != name) {
    LocaleItems items = DeriveTimeItems(ReadPosixTimeData(name));
    last.emplace(std::move(name), std::move(items));
  }
  return last->second;
}

}  // namespace sys
