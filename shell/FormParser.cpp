/*
 * Turns description text into a tree by recursive descent, in one pass. Lexer decodes the text
 * code point by code point and hands out tokens with one token of look-ahead; Parser draws on it
 * through Peek and Take and moves the strings into the tree. Line breaks are tokens too, so each
 * parsing method decides whether one is skipped, ends a property or is an error. The first error
 * throws from Lexer::Fail, so a caller gets a whole tree or none.
 */
#include "FormParser.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "Exceptions.h"
#include "TextUtf8.h"

namespace shell {

namespace {

// ParseObject calls itself once per level, so this bounds the stack that input can use. The root
// counts as 1: level 256 passes, level 257 fails.
constexpr int kMaxDepth = 256;
// Lies above 0x10FFFF, so it equals no decoded character; being neither digit nor identifier part,
// it also ends the scanning loops.
constexpr char32_t kNoChar = 0xFFFFFFFF;

enum class TokenKind {
  Identifier,
  Integer,
  String,
  LineBreak,
  Colon,
  Semicolon,
  Equals,
  Dot,
  Comma,
  Minus,
  LeftBrace,
  RightBrace,
  LeftBracket,
  RightBracket,
  LeftParen,
  RightParen,
  // A character outside the grammar. No rule accepts it, so it becomes an error at its own place
  // once the parser reaches it.
  Other,
  End,
};

constexpr std::pair<char, TokenKind> kPunctuation[] = {
    {':', TokenKind::Colon},        {';', TokenKind::Semicolon},  {'=', TokenKind::Equals},
    {'.', TokenKind::Dot},          {',', TokenKind::Comma},      {'-', TokenKind::Minus},
    {'{', TokenKind::LeftBrace},    {'}', TokenKind::RightBrace}, {'[', TokenKind::LeftBracket},
    {']', TokenKind::RightBracket}, {'(', TokenKind::LeftParen},  {')', TokenKind::RightParen},
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // an identifier's name or a string's contents
  int integer = 0;
  SourcePos pos;
};

bool IsIdentifierStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool IsIdentifierPart(char32_t c) {
  return IsIdentifierStart(c) || IsDigit(c);
}

int HexValue(char32_t c) {
  if (IsDigit(c)) return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

class Lexer {
 public:
  Lexer(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") offset_ = 3;
  }

  // The reference is to the single look-ahead slot. Take moves the text out of it and the next
  // scan overwrites it, so copy whatever must outlive either.
  const Token& Peek() {
    if (!peeked_) {
      next_ = Scan();
      peeked_ = true;
    }
    return next_;
  }

  Token Take() {
    Peek();
    peeked_ = false;
    return std::move(next_);
  }

  [[noreturn]] void Fail(std::string_view message, SourcePos pos) const {
    throw EParserError(std::string(message) + " " + FormatSourcePlace(fileName_, pos));
  }

 private:
  // The code point at the read position, kNoChar at the end.
  char32_t Current() {
    if (offset_ >= text_.size()) return kNoChar;
    // Broken text is refused, not replaced: every code point the lexer sees is a scalar value,
    // one that can be written back out.
    const std::optional<sys::Utf8Char> c = sys::DecodeUtf8At(text_, offset_);
    if (!c) Fail("Invalid character", pos_);
    // Advance steps by this length, which is why it calls Current first.
    currentLength_ = c->length;
    return c->cp;
  }

  void Advance() {
    const char32_t c = Current();
    if (c == kNoChar) return;
    offset_ += currentLength_;
    // "\r\n" is one line break; a lone "\r" is one too.
    if (c == '\n' || (c == '\r' && (offset_ >= text_.size() || text_[offset_] != '\n'))) {
      ++pos_.line;
      pos_.column = 1;
    } else if (c != '\r') {
      ++pos_.column;
    }
  }

  Token Make(TokenKind kind, SourcePos pos) {
    Token token;
    token.kind = kind;
    token.pos = pos;
    return token;
  }

  Token Scan() {
    for (;;) {
      const char32_t c = Current();
      if (c == ' ' || c == '\t') {
        Advance();
      } else if (c == '#') {
        while (Current() != kNoChar && Current() != '\n' && Current() != '\r') Advance();
      } else {
        break;
      }
    }
    const SourcePos start = pos_;
    const char32_t c = Current();
    if (c == kNoChar) return Make(TokenKind::End, start);
    // "\r\n" yields two of these tokens at the same place. That is harmless, because wherever the
    // parser accepts one break it skips those that follow.
    if (c == '\n' || c == '\r') {
      Advance();
      return Make(TokenKind::LineBreak, start);
    }
    if (IsIdentifierStart(c)) return ScanIdentifier();
    if (IsDigit(c)) return ScanInteger(false, start);
    if (c == '"') return ScanString();
    // Consumed before the tests below, so that Current() shows what follows a "-": "-5" is one
    // integer, while "- 5" gives a Minus token.
    Advance();
    if (c == '-' && IsDigit(Current())) return ScanInteger(true, start);
    for (const auto& [ch, kind] : kPunctuation)
      if (c == static_cast<char32_t>(ch)) return Make(kind, start);
    return Make(TokenKind::Other, start);
  }

  Token ScanIdentifier() {
    Token token = Make(TokenKind::Identifier, pos_);
    while (IsIdentifierPart(Current())) {
      // The cast loses nothing, as identifier characters are all ASCII.
      token.text += static_cast<char>(Current());
      Advance();
    }
    return token;
  }

  // The read position is on the first digit, past the "-" of a negative number.
  Token ScanInteger(bool negative, SourcePos start) {
    // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    bool valid = true;
    // Letters and dots run into the number make the whole run invalid, not a second token.
    for (char32_t c = Current(); IsIdentifierPart(c) || c == '.'; c = Current()) {
      if (!IsDigit(c)) {
        valid = false;
      } else if (value <= limit) {
        value = value * 10 + (c - '0');
      }
      Advance();
    }
    if (!valid || value > limit) Fail("Invalid integer value", start);
    Token token = Make(TokenKind::Integer, start);
    token.integer = static_cast<int>(negative ? -value : value);
    return token;
  }

  // Starts on the opening quote, whose place stays in token.pos for the unterminated case.
  Token ScanString() {
    Token token = Make(TokenKind::String, pos_);
    Advance();
    for (;;) {
      // Saved before advancing, so an error names the backslash or the control character and not
      // what comes after it.
      const SourcePos at = pos_;
      const char32_t c = Current();
      if (c == kNoChar || c == '\n' || c == '\r') Fail("Invalid string constant", token.pos);
      Advance();
      // Only a bare quote gets here; ScanEscape consumes an escaped one together with its
      // backslash.
      if (c == '"') return token;
      if (c == '\\') {
        sys::AppendUtf8(token.text, ScanEscape(at));
      } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
        Fail("Invalid string constant", at);
      } else {
        sys::AppendUtf8(token.text, c);
      }
    }
  }

  // The backslash has been consumed; `at` is its place.
  char32_t ScanEscape(SourcePos at) {
    const char32_t c = Current();
    if (c == '"' || c == '\\') {
      Advance();
      return c;
    }
    if (c == 'n' || c == 't') {
      Advance();
      return c == 'n' ? '\n' : '\t';
    }
    if (c != 'u') Fail("Invalid string constant", at);
    Advance();
    if (Current() != '{') Fail("Invalid string constant", at);
    Advance();
    char32_t cp = 0;
    int digits = 0;
    for (int hex = HexValue(Current()); hex >= 0; hex = HexValue(Current())) {
      if (++digits > 6) Fail("Invalid string constant", at);
      cp = cp * 16 + static_cast<char32_t>(hex);
      Advance();
    }
    if (digits == 0 || Current() != '}') Fail("Invalid string constant", at);
    Advance();
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      Fail("Invalid string constant", at);
    return cp;
  }

  std::string_view text_;
  std::string_view fileName_;
  std::size_t offset_ = 0;
  std::size_t currentLength_ = 0;
  // The place of the character at offset_; the two change together in Advance.
  SourcePos pos_;
  Token next_;
  bool peeked_ = false;
};

// Each method starts on the first token its caller has not taken and leaves the token after its
// own part unread.
class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName) : lexer_(text, fileName) {}

  FormObject ParseDescription() {
    SkipLineBreaks();
    Token name = ExpectIdentifier();
    FormObject root = ParseObject(std::move(name), 1);
    SkipLineBreaks();
    if (lexer_.Peek().kind != TokenKind::End) lexer_.Fail("Syntax error", lexer_.Peek().pos);
    return root;
  }

 private:
  void SkipLineBreaks() {
    while (lexer_.Peek().kind == TokenKind::LineBreak) lexer_.Take();
  }

  // Text that ends too early gets its own message, whatever the caller was expecting.
  [[noreturn]] void FailAt(const Token& token, std::string_view message) {
    if (token.kind == TokenKind::End) lexer_.Fail("Unexpected end of file", token.pos);
    lexer_.Fail(message, token.pos);
  }

  Token Expect(TokenKind kind, std::string_view message) {
    if (lexer_.Peek().kind != kind) FailAt(lexer_.Peek(), message);
    return lexer_.Take();
  }

  Token ExpectIdentifier() { return Expect(TokenKind::Identifier, "Identifier expected"); }

  // The caller has already taken the name, since only the token after it tells an object from a
  // property.
  FormObject ParseObject(Token name, int depth) {
    if (depth > kMaxDepth) lexer_.Fail("Syntax error", name.pos);
    FormObject object;
    object.name = std::move(name.text);
    object.pos = name.pos;
    // No line breaks are skipped between these calls, so one inside the header fails as an
    // unexpected token.
    Expect(TokenKind::Colon, "':' expected");
    object.className = ExpectIdentifier().text;
    Expect(TokenKind::LeftBrace, "'{' expected");
    for (;;) {
      while (lexer_.Peek().kind == TokenKind::LineBreak ||
             lexer_.Peek().kind == TokenKind::Semicolon)
        lexer_.Take();
      const Token& next = lexer_.Peek();
      if (next.kind == TokenKind::RightBrace) {
        lexer_.Take();
        return object;
      }
      if (next.kind != TokenKind::Identifier) FailAt(next, "Identifier expected");
      // Moved out of the look-ahead slot before the next Peek refills it. A colon next means a
      // child, as in "Ok: TButton {"; anything else must continue a property. Repeated names are
      // kept here; the reader refuses a second component of the same name.
      Token memberName = lexer_.Take();
      if (lexer_.Peek().kind == TokenKind::Colon) {
        object.children.push_back(ParseObject(std::move(memberName), depth + 1));
      } else {
        object.properties.push_back(ParseProperty(std::move(memberName)));
      }
    }
  }

  FormProperty ParseProperty(Token name) {
    FormProperty property;
    property.name = std::move(name.text);
    property.pos = name.pos;
    while (lexer_.Peek().kind == TokenKind::Dot) {
      lexer_.Take();
      // The name is rebuilt from its tokens, so blanks around the dot vanish: "Font . Height"
      // becomes "Font.Height".
      property.name += '.';
      property.name += ExpectIdentifier().text;
    }
    Expect(TokenKind::Equals, "'=' expected");
    property.value = ParseValue();
    // A "}" or the end of the text stays unread for ParseObject, which closes the object on the
    // one and reports the other.
    const Token& end = lexer_.Peek();
    if (end.kind == TokenKind::LineBreak || end.kind == TokenKind::Semicolon) {
      lexer_.Take();
    } else if (end.kind != TokenKind::RightBrace && end.kind != TokenKind::End) {
      lexer_.Fail("Syntax error", end.pos);
    }
    return property;
  }

  FormValue ParseValue() {
    Token token = lexer_.Take();
    FormValue value;
    value.pos = token.pos;
    switch (token.kind) {
      case TokenKind::Integer:
        value.kind = FormValue::Kind::Integer;
        value.integer = token.integer;
        return value;
      case TokenKind::String:
        value.kind = FormValue::Kind::String;
        value.text = std::move(token.text);
        return value;
      case TokenKind::Identifier:
        // The comparison respects case: "Bitmap(" reads as an identifier, and ParseProperty then
        // fails at the parenthesis.
        if (token.text == "bitmap" && lexer_.Peek().kind == TokenKind::LeftParen) {
          lexer_.Take();
          value.kind = FormValue::Kind::Bitmap;
          SkipLineBreaks();
          value.text = Expect(TokenKind::String, "String expected").text;
          SkipLineBreaks();
          Expect(TokenKind::RightParen, "')' expected");
        } else {
          value.kind = FormValue::Kind::Identifier;
          value.text = std::move(token.text);
        }
        return value;
      case TokenKind::LeftBracket:
        ParseBracketed(value);
        return value;
      case TokenKind::Minus:
        // The lexer makes a Minus only when no digit touches it, so the error is placed at the
        // token that follows.
        FailAt(lexer_.Peek(), "Number expected");
      // A line break after "=" lands here too, which keeps the start of a value on the property's
      // line.
      default:
        FailAt(token, "Syntax error");
    }
  }

  // The "[" has been consumed. The first item decides between a set and a string list.
  void ParseBracketed(FormValue& value) {
    SkipLineBreaks();
    const TokenKind first = lexer_.Peek().kind;
    if (first == TokenKind::RightBracket) {
      lexer_.Take();
      value.kind = FormValue::Kind::EmptyList;
      return;
    }
    // Fixed by the first item and required of every later one, so [a, "b"] fails at "b" with
    // "Identifier expected".
    TokenKind itemKind;
    std::string_view itemMessage;
    if (first == TokenKind::String) {
      value.kind = FormValue::Kind::StringList;
      itemKind = TokenKind::String;
      itemMessage = "String expected";
    } else if (first == TokenKind::Identifier) {
      value.kind = FormValue::Kind::Set;
      itemKind = TokenKind::Identifier;
      itemMessage = "Identifier expected";
    } else {
      FailAt(lexer_.Peek(), "Syntax error");
    }
    value.items.push_back(lexer_.Take().text);
    for (;;) {
      SkipLineBreaks();
      const Token& next = lexer_.Peek();
      if (next.kind == TokenKind::RightBracket) {
        lexer_.Take();
        return;
      }
      if (next.kind != TokenKind::Comma) FailAt(next, "']' expected");
      lexer_.Take();
      SkipLineBreaks();
      // Allows one trailing comma: [a, b,] holds two items, while [a,,] fails at the second comma.
      if (lexer_.Peek().kind == TokenKind::RightBracket) {
        lexer_.Take();
        return;
      }
      value.items.push_back(Expect(itemKind, itemMessage).text);
    }
  }

  Lexer lexer_;
};

}  // namespace

// The parser only views both arguments, so they need to live just for this call; the returned tree
// owns its strings.
FormObject ParseFormDescription(std::string_view text, std::string_view fileName) {
  return Parser(text, fileName).ParseDescription();
}

std::string FormatSourcePlace(std::string_view fileName, SourcePos pos) {
  return "in " + std::string(fileName) + " at line " + std::to_string(pos.line) + ", column " +
         std::to_string(pos.column);
}

}  // namespace shell
