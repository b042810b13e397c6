/*
 * Binds FreeType at run time through dlopen and dlsym into a table of function pointers, and
 * describes the loaded file as a text that a later run can compare using stat alone. Ft() fills
 * the table once and hands out the same one, or throws the same error again. FreeTypeIdentity goes
 * through Ft(), so it can load the library and throw; FreeTypeIdentityHolds does not call Ft() and
 * looks only at the environment and file attributes. Both build their text with FileIdentity,
 * which is why plain string comparison is enough.
 */
#include "FreeTypeLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace sys {
namespace {

// The soname the headers belong to.
constexpr char kLibrary[] = "libfreetype.so.6";
constexpr char kLoaderCache[] = "/etc/ld.so.cache";

template <typename Function>
bool Find(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

std::optional<FreeTypeLibrary> Load(std::string& error) {
  // Binding everything now makes an unresolved function inside FreeType fail here, with a message
  // from dlerror, instead of at some later call.
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + kLibrary;
    return std::nullopt;
  }
  FreeTypeLibrary f{};
  // The chain stops at the first missing symbol, so a table is either complete or not returned at
  // all, and callers need not test single pointers.
  const bool found = Find(handle, "FT_Init_FreeType", f.Init_FreeType) &&
                     Find(handle, "FT_Done_FreeType", f.Done_FreeType) &&
                     Find(handle, "FT_Library_Version", f.Library_Version) &&
                     Find(handle, "FT_Property_Set", f.Property_Set) &&
                     Find(handle, "FT_Library_SetLcdFilter", f.Library_SetLcdFilter) &&
                     Find(handle, "FT_Open_Face", f.Open_Face) &&
                     Find(handle, "FT_Done_Face", f.Done_Face) &&
                     Find(handle, "FT_Select_Charmap", f.Select_Charmap) &&
                     Find(handle, "FT_New_Size", f.New_Size) &&
                     Find(handle, "FT_Activate_Size", f.Activate_Size) &&
                     Find(handle, "FT_Set_Pixel_Sizes", f.Set_Pixel_Sizes) &&
                     Find(handle, "FT_Get_Char_Index", f.Get_Char_Index) &&
                     Find(handle, "FT_Get_Sfnt_Table", f.Get_Sfnt_Table) &&
                     Find(handle, "FT_Load_Glyph", f.Load_Glyph) &&
                     Find(handle, "FT_GlyphSlot_Embolden", f.GlyphSlot_Embolden) &&
                     Find(handle, "FT_Render_Glyph", f.Render_Glyph);
  if (!found) {
    error = std::string(kLibrary) + " lacks a function the fonts need";
    dlclose(handle);
    return std::nullopt;
  }
  Dl_info info{};
  // The address of a loaded function leads back to the path the loader chose. If that fails, the
  // path stays empty and FreeTypeIdentity returns an empty text.
  if (dladdr(reinterpret_cast<void*>(f.Init_FreeType), &info) && info.dli_fname)
    f.file = info.dli_fname;
  // Kept loaded to the end: faces and glyphs made by it live as long as the program.
  return f;
}

// "path size seconds nanoseconds inode device", or "path -" for a file that is not there.
std::string FileIdentity(const std::string& path) {
  // stat follows links, so pointing a library link at another file changes the identity. An absent
  // file also has a comparable value: "path -" matches as long as the file stays absent.
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return path + " -";
  return path + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
         std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ino) + " " +
         std::to_string(st.st_dev);
}

// Whether the loader may take another FreeType than the one its cache names: one preloaded, or
// one in a folder of LD_LIBRARY_PATH.
bool LoaderRedirected() {
  // Splits at any of the separators and skips empty pieces. For "a:b" the pieces end at 1 and 3,
  // and `at` becomes 4, past the size of 3, which ends the loop.
  const auto entries = [](const char* list, const char* separators) {
    std::vector<std::string> out;
    std::string text = list ? list : "";
    for (std::size_t at = 0; at <= text.size();) {
      const std::size_t end = text.find_first_of(separators, at);
      const std::size_t stop = end == std::string::npos ? text.size() : end;
      if (stop > at) out.push_back(text.substr(at, stop - at));
      at = stop + 1;
    }
    return out;
  };
  for (const std::string& preload : entries(std::getenv("LD_PRELOAD"), ": "))
    if (preload.find("libfreetype") != std::string::npos) return true;
  for (const std::string& folder : entries(std::getenv("LD_LIBRARY_PATH"), ":;")) {
    struct stat st {};
    if (stat((folder + "/" + kLibrary).c_str(), &st) == 0) return true;
  }
  return false;
}

}  // namespace

const FreeTypeLibrary& Ft() {
  // Never destroyed: faces are closed through it as the program ends.
  static std::string* const failure = new std::string;
  // The outcome of the first call is stored, a failure as an empty optional, so loading is not
  // tried again.
  static const std::optional<FreeTypeLibrary>* const library =
      new std::optional<FreeTypeLibrary>(Load(*failure));
  if (!*library) throw std::runtime_error("FreeType: " + *failure);
  return **library;
}

std::string FreeTypeIdentity() {
  const std::string file = Ft().file;
  // A newline separates the two records, so a path that contains one could not be split again.
  if (file.empty() || file.find('\n') != std::string::npos || LoaderRedirected()) return {};
  return FileIdentity(file) + "\n" + FileIdentity(kLoaderCache);
}

bool FreeTypeIdentityHolds(const std::string& identity) {
  if (identity.empty() || LoaderRedirected()) return false;
  const std::size_t newline = identity.find('\n');
  if (newline == std::string::npos) return false;
  const std::string first = identity.substr(0, newline);
  // The path ends at the first space. A path that itself has a space is cut short here, its
  // identity then differs from the record, and the answer is false.
  const std::size_t space = first.find(' ');
  if (space == std::string::npos || space == 0) return false;
  return FileIdentity(first.substr(0, space)) == first &&
         FileIdentity(kLoaderCache) == identity.substr(newline + 1);
}

}  // namespace sys
