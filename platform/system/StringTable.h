#pragma once
// The program's string table: texts under numeric ids, embedded as the resource STRINGTABLE from
// a text file of our own, one entry a line:
//
//   # a comment (a line whose first non-blank character is '#'); blank lines are ignored
//   65380 "OK"
//   65384 "&Help"
//
// An id is a whole number from 0 to 65535, given once; the text is UTF-8 in double quotes, in
// which \" stands for a quote, \\ for a backslash and \n for a line break.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sys {

// A table that cannot be read: the message starts with "file:line:".
class StringTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr unsigned kMaxStringId = 65535;
constexpr const char* kStringTableResource = "STRINGTABLE";

// Reads a table; `source` names it in messages.
std::map<unsigned, std::string> ParseStringTable(std::string_view text, std::string_view source);

// The string of `id` in the program's table, read on first use; nullopt when the table has no
// such entry or the program has no table. A malformed table raises StringTableError.
std::optional<std::string> LoadStringA(unsigned id);

}  // namespace sys
