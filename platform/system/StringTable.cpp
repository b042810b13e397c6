/*
 * Parses the embedded string table and looks texts up by id. ParseStringTable cuts the text into
 * lines and gives each to a LineReader, which reads the id and then the quoted text, and throws
 * with source and line number at the first error. LoadStringA parses on demand and keeps the
 * finished map for later lookups.
 */
#include "StringTable.h"

#include <memory>

#include "Resources.h"
#include "TextUtf8.h"

namespace sys {
namespace {

// A cursor over one line that only moves forward. It holds views, so the line and source must
// outlive it.
class LineReader {
 public:
  LineReader(std::string_view line, std::string_view source, int lineNo)
      : line_(line), source_(source), lineNo_(lineNo) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw StringTableError(std::string(source_) + ":" + std::to_string(lineNo_) + ": " + what);
  }
  bool AtEnd() const { return at_ >= line_.size(); }
  // Needs AtEnd() to be false, as it does no bounds check of its own.
  char Peek() const { return line_[at_]; }
  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++at_;
  }

  unsigned ReadId() {
    unsigned id = 0;
    std::size_t digits = 0;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
      id = id * 10 + static_cast<unsigned>(Peek() - '0');
      ++at_;
      // Checking after each digit stops the number long before it could overflow. Leading zeros
      // count as digits: 00012 reads as 12, but 000012 fails.
      if (++digits > 5 || id > kMaxStringId)
        Fail("an id is a whole number from 0 to " + std::to_string(kMaxStringId));
    }
    if (digits == 0) Fail("an entry reads: id \"text\"");
    return id;
  }

  std::string ReadQuoted() {
    if (AtEnd() || Peek() != '"') Fail("the text of an entry is written in double quotes");
    ++at_;
    std::string text;
    for (;;) {
      if (AtEnd()) Fail("the text has no closing quote");
      const char c = line_[at_++];
      if (c == '"') break;
      if (c != '\\') {
        text += c;
        continue;
      }
      if (AtEnd()) Fail("the text has no closing quote");
      const char e = line_[at_++];
      if (e == '"' || e == '\\')
        text += e;
      else if (e == 'n')
        text += '\n';
      else
        Fail(std::string("unknown escape \\") + e + " (only \\\", \\\\ and \\n)");
    }
    // Text that does not survive decoding and encoding byte for byte is rejected.
    if (EncodeUtf8(DecodeUtf8(text)) != text) Fail("the text is not valid UTF-8");
    return text;
  }

 private:
  std::string_view line_;
  std::string_view source_;
  int lineNo_;
  std::size_t at_ = 0;
};

}  // namespace

std::map<unsigned, std::string> ParseStringTable(std::string_view text, std::string_view source) {
  std::map<unsigned, std::string> table;
  int lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Advancing before the line is parsed lets the continue below skip it without looping forever.
    // A last line without a line break empties the text and ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Accepts files with CR LF line ends; otherwise the CR would count as text after the closing
    // quote.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LineReader r(line, source, lineNo);
    r.SkipBlanks();
    if (r.AtEnd() || r.Peek() == '#') continue;
    const unsigned id = r.ReadId();
    r.SkipBlanks();
    std::string value = r.ReadQuoted();
    r.SkipBlanks();
    if (!r.AtEnd()) r.Fail("nothing may follow the closing quote");
    // emplace leaves an existing entry alone and reports false, which makes a repeated id an
    // error.
    if (!table.emplace(id, std::move(value)).second)
      r.Fail("id " + std::to_string(id) + " given twice");
  }
  return table;
}

std::optional<std::string> LoadStringA(unsigned id) {
  // Read once; a malformed table raises again at every lookup rather than passing for an
  // empty one.
  static std::unique_ptr<const std::map<unsigned, std::string>> table;
  // The pointer is set only after a successful parse, so a missing resource is searched for again
  // at the next lookup.
  if (!table) {
    const auto data = FindResource(kStringTableResource);
    if (!data) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
    table = std::make_unique<const std::map<unsigned, std::string>>(
        ParseStringTable(text, ResourceSource(kStringTableResource)));
  }
  const auto it = table->find(id);
  if (it == table->end()) return std::nullopt;
  return it->second;
}

}  // namespace sys
