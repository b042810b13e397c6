#include "FontconfigLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace sys {
namespace {

// The soname the header belongs to.
constexpr char kLibrary[] = "libfontconfig.so.1";

template <typename Function>
bool Find(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

std::optional<FontconfigLibrary> Load(std::string& error) {
  // Its own calls into its libraries are bound as first made: most of them never are.
  void* handle = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + kLibrary;
    return std::nullopt;
  }
  FontconfigLibrary f{};
  const bool found =
      Find(handle, "FcInit", f.Init) && Find(handle, "FcConfigGetCurrent", f.ConfigGetCurrent) &&
      Find(handle, "FcConfigCreate", f.ConfigCreate) &&
      Find(handle, "FcConfigParseAndLoadFromMemory", f.ConfigParseAndLoadFromMemory) &&
      Find(handle, "FcConfigBuildFonts", f.ConfigBuildFonts) &&
      Find(handle, "FcConfigSubstitute", f.ConfigSubstitute) &&
      Find(handle, "FcDefaultSubstitute", f.DefaultSubstitute) &&
      Find(handle, "FcPatternCreate", f.PatternCreate) &&
      Find(handle, "FcPatternDestroy", f.PatternDestroy) &&
      Find(handle, "FcPatternAddString", f.PatternAddString) &&
      Find(handle, "FcPatternAddInteger", f.PatternAddInteger) &&
      Find(handle, "FcPatternAddBool", f.PatternAddBool) &&
      Find(handle, "FcPatternGetString", f.PatternGetString) &&
      Find(handle, "FcPatternGetInteger", f.PatternGetInteger) &&
      Find(handle, "FcPatternGetBool", f.PatternGetBool) &&
      Find(handle, "FcPatternGetCharSet", f.PatternGetCharSet) &&
      Find(handle, "FcCharSetHasChar", f.CharSetHasChar) &&
      Find(handle, "FcFontMatch", f.FontMatch) && Find(handle, "FcFontSort", f.FontSort) &&
      Find(handle, "FcFontRenderPrepare", f.FontRenderPrepare) &&
      Find(handle, "FcFontSetDestroy", f.FontSetDestroy) &&
      Find(handle, "FcConfigGetFonts", f.ConfigGetFonts) &&
      Find(handle, "FcFontSetCreate", f.FontSetCreate) &&
      Find(handle, "FcFontSetAdd", f.FontSetAdd) &&
      Find(handle, "FcPatternReference", f.PatternReference) &&
      Find(handle, "FcFontSetMatch", f.FontSetMatch);
  if (!found) {
    error = std::string(kLibrary) + " lacks a function the fonts need";
    dlclose(handle);
    return std::nullopt;
  }
  // Kept loaded to the end: its configurations and patterns live as long as the program.
  return f;
}

}  // namespace

const FontconfigLibrary& Fc() {
  // Never destroyed: the font engine frees its font sets through it as the program ends.
  static std::string* const failure = new std::string;
  static const std::optional<FontconfigLibrary>* const library =
      new std::optional<FontconfigLibrary>(Load(*failure));
  if (!*library) throw std::runtime_error("fontconfig: " + *failure);
  return **library;
}

}  // namespace sys
