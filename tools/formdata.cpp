// Turns a form description into C++ constant data (shell/FormData.h) that registers itself under
// a resource name, so that the program reads its window without parsing text:
//
//   formdata <description.form> <output.cpp> <resource-name>
//
// A description the parser refuses fails the build with the parser's own message, placed in the
// file as given; the data then names the file by its base name, as the embedded text did.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "Exceptions.h"
#include "FormDescription.h"
#include "FormParser.h"

namespace {

using shell::FormObject;
using shell::FormProperty;
using shell::FormValue;
using shell::SourcePos;

// A C++ string literal of UTF-8 text, the bytes above ASCII kept as they are: the parser has
// checked that they are UTF-8.
std::string Literal(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // "\?" keeps "??=" and the like from reading as trigraphs where they still exist.
    if (ch == '"' || ch == '\\' || ch == '?') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte == 0x7F) {
      // Octal, always three digits, so that a digit after it cannot run into it.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    } else {
      out += ch;
    }
  }
  return out + "\"sv";
}

std::string Pos(SourcePos pos) {
  return "{" + std::to_string(pos.line) + ", " + std::to_string(pos.column) + "}";
}

std::string Integer(int value) {
  // INT_MIN has no literal of type int.
  return value == INT_MIN ? "(-2147483647 - 1)" : std::to_string(value);
}

const char* KindName(FormValue::Kind kind) {
  switch (kind) {
    case FormValue::Kind::Integer:
      return "Integer";
    case FormValue::Kind::String:
      return "String";
    case FormValue::Kind::Identifier:
      return "Identifier";
    case FormValue::Kind::Set:
      return "Set";
    case FormValue::Kind::StringList:
      return "StringList";
    case FormValue::Kind::EmptyList:
      return "EmptyList";
    case FormValue::Kind::Bitmap:
      return "Bitmap";
  }
  return "Integer";
}

// Writes the arrays of the tree bottom-up, since each array names those below it.
class DataWriter {
 public:
  std::string Write(const FormObject& root) {
    const std::string fields = ObjectFields(root);
    out_ << "constexpr FormDataObject kRoot" << fields << ";\n";
    return out_.str();
  }

 private:
  // "{name, class, properties, children, pos}", after writing the arrays it names.
  std::string ObjectFields(const FormObject& object) {
    std::string children = "{}";
    if (!object.children.empty()) {
      std::string rows;
      for (const FormObject& child : object.children) rows += "    " + ObjectFields(child) + ",\n";
      children = "kObjects" + std::to_string(next_++);
      out_ << "constexpr FormDataObject " << children << "[] = {\n" << rows << "};\n";
    }
    std::string properties = "{}";
    if (!object.properties.empty()) {
      std::string rows;
      for (const FormProperty& property : object.properties)
        rows += "    {" + Literal(property.name) + ", " + ValueFields(property.value) + ", " +
                Pos(property.pos) + "},\n";
      properties = "kProperties" + std::to_string(next_++);
      out_ << "constexpr FormDataProperty " << properties << "[] = {\n" << rows << "};\n";
    }
    return "{" + Literal(object.name) + ", " + Literal(object.className) + ", " + properties +
           ", " + children + ", " + Pos(object.pos) + "}";
  }

  std::string ValueFields(const FormValue& value) {
    std::string items = "{}";
    if (!value.items.empty()) {
      items = "kItems" + std::to_string(next_++);
      out_ << "constexpr std::string_view " << items << "[] = {";
      for (const std::string& item : value.items) out_ << Literal(item) << ", ";
      out_ << "};\n";
    }
    return std::string("{K::") + KindName(value.kind) + ", " + Integer(value.integer) + ", " +
           Literal(value.text) + ", " + items + ", " + Pos(value.pos) + "}";
  }

  std::ostringstream out_;
  int next_ = 0;
};

std::string BaseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Source(const FormObject& root, std::string_view fileName,
                   std::string_view resourceName) {
  std::string text = "// Generated at build time by tools/formdata from " + std::string(fileName) +
                     ".\n// The form description as data (shell/FormData.h), read without "
                     "parsing.\n"
                     "#include \"FormData.h\"\n\n"
                     "namespace {\n\n"
                     "using namespace std::string_view_literals;\n"
                     "using shell::FormDataObject;\n"
                     "using shell::FormDataProperty;\n"
                     "using K = shell::FormValue::Kind;\n\n";
  text += DataWriter().Write(root);
  text += "\nconst shell::CompiledFormRegistration kRegistration(" + Literal(resourceName) +
          ", kRoot, " + Literal(fileName) + ");\n\n}  // namespace\n";
  return text;
}

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

// Leaves an unchanged output alone, so that what is compiled from it is not built again.
bool WriteIfChanged(const char* path, const std::string& text) {
  std::string old;
  if (ReadFile(path, old) && old == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  // A half-written source must not pass for the description at the next build.
  std::remove(path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: formdata <description.form> <output.cpp> <resource-name>\n");
    return 2;
  }
  std::string text;
  errno = 0;
  if (!ReadFile(argv[1], text)) {
    std::fprintf(stderr, "formdata: cannot read %s: %s\n", argv[1],
                 errno ? std::strerror(errno) : "read error");
    return 1;
  }
  try {
    const FormObject root = shell::ParseFormDescription(text, argv[1]);
    if (!WriteIfChanged(argv[2], Source(root, BaseName(argv[1]), argv[3]))) {
      std::fprintf(stderr, "formdata: cannot write %s: %s\n", argv[2], std::strerror(errno));
      return 1;
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "formdata: %s\n", e.Message().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "formdata: %s\n", e.what());
    return 1;
  }
  return 0;
}
