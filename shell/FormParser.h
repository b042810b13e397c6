#pragma once
// Reads the text of a form description into a FormObject tree.
//
// The text is UTF-8 (a leading byte-order mark is skipped). Grammar, in EBNF:
//
//   description = object                      (nothing but blanks and comments may follow it)
//   object      = Name ":" ClassName "{" { member } "}"
//   member      = property | object | ";"
//   property    = Identifier { "." Identifier } "=" value end
//   end         = line break | ";" | (before) "}"
//   value       = integer | string | Identifier | set | list | "[" "]" | bitmap
//   set         = "[" Identifier { "," Identifier } [ "," ] "]"
//   list        = "[" string { "," string } [ "," ] "]"
//   bitmap      = "bitmap" "(" string ")"
//   integer     = [ "-" ] digit { digit }      (32-bit signed; the "-" touches the digits)
//   string      = '"' { character | escape } '"'
//   escape      = '\"' | '\\' | '\n' | '\t' | '\u{' hex digits '}'
//   Name, ClassName and Identifier: an ASCII letter or "_", then letters, digits and "_".
//
// Line breaks: an object's header `Name: ClassName {` stands on one line, and so does a property
// from its name to the first token of its value. A property ends at the end of its line, at ";"
// or at the "}" that closes its object, so one line may hold several properties separated by
// ";". Between members, and inside the brackets of a set or list or the parentheses of a bitmap,
// line breaks count as blanks: a list may put one item on each line. "#" starts a comment that
// runs to the end of the line; it may follow any token ("#" inside a string is text).
// A string holds any UTF-8 text but no raw line break and no control character other than tab;
// "\u{...}" takes one to six hex digits naming a code point other than 0 and the surrogates.
// "bitmap" is an ordinary identifier unless "(" follows it on the same line.
// Objects nest at most 256 deep.
//
// Errors throw EParserError with a message of the form
//   "<message> in <fileName> at line <L>, column <C>"
// placed at the token that is wrong (an unterminated string at its opening quote, a bad escape
// at its backslash, a malformed UTF-8 sequence at its first byte). The messages:
//   "Identifier expected", "String expected", "Number expected" (a "-" without digits),
//   "'<c>' expected", "Invalid string constant", "Invalid integer value" (out of range, or
//   digits run into letters or a "."), "Syntax error" (a value that is none of the kinds above,
//   a second value on one line, text after the root object, nesting too deep),
//   "Unexpected end of file", "Invalid character" (bytes that are not UTF-8).
#include <string>
#include <string_view>

#include "FormDescription.h"

namespace shell {

FormObject ParseFormDescription(std::string_view text, std::string_view fileName);

// "in <fileName> at line <L>, column <C>": the place that every error about a form description
// ends with, the binder's included.
std::string FormatSourcePlace(std::string_view fileName, SourcePos pos);

}  // namespace shell
