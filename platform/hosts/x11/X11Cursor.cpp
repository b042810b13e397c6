#include "X11Cursor.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <xcb/xcb_cursor.h>

#include <cstdlib>
#include <optional>
#include <string_view>

namespace sys::x11 {

namespace {

// The soname the header belongs to; it brings libxcb-render, -render-util, -image and -util.
constexpr char kLibrary[] = "libxcb-cursor.so.0";
// Where the library looks for themes when XCURSOR_PATH does not say.
constexpr char kDefaultThemePath[] =
    "~/.icons:/usr/share/icons:/usr/share/pixmaps:"
    "/usr/X11R6/lib/X11/icons";

struct CursorLibrary {
  decltype(&xcb_cursor_context_new) context_new;
  decltype(&xcb_cursor_load_cursor) load_cursor;
  decltype(&xcb_cursor_context_free) context_free;
};

template <typename Function>
bool Find(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

std::optional<CursorLibrary> Load(std::string& error) {
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + kLibrary;
    return std::nullopt;
  }
  CursorLibrary x{};
  if (!Find(handle, "xcb_cursor_context_new", x.context_new) ||
      !Find(handle, "xcb_cursor_load_cursor", x.load_cursor) ||
      !Find(handle, "xcb_cursor_context_free", x.context_free)) {
    error = std::string(kLibrary) + " lacks a function the pointer needs";
    dlclose(handle);
    return std::nullopt;
  }
  // Kept loaded: a program that followed one theme change may follow another.
  return x;
}

// The library, loaded by the first call and kept; nullptr with the reason then and after.
const CursorLibrary* Library(std::string& error) {
  static std::string* const failure = new std::string;
  static const std::optional<CursorLibrary>* const library =
      new std::optional<CursorLibrary>(Load(*failure));
  if (!*library) {
    error = *failure;
    return nullptr;
  }
  return &**library;
}

// The choice as the resources libxcb-cursor reads.
std::string AsResources(const CursorChoice& choice) {
  std::string text;
  if (!choice.theme.empty()) text += "Xcursor.theme:\t" + choice.theme + "\n";
  if (choice.size > 0) text += "Xcursor.size:\t" + std::to_string(choice.size) + "\n";
  if (choice.dpi > 0) text += "Xft.dpi:\t" + std::to_string(choice.dpi) + "\n";
  return text;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

xcb_cursor_t CreateFontArrow(xcb_connection_t* conn) {
  // Should the font be missing, the requests fail on their own and windows keep the desktop's
  // pointer.
  constexpr std::uint16_t kLeftPtr = 68;  // its mask is the next glyph
  const xcb_font_t font = xcb_generate_id(conn);
  const char name[] = "cursor";
  xcb_open_font(conn, font, sizeof name - 1, name);
  const xcb_cursor_t cursor = xcb_generate_id(conn);
  xcb_create_glyph_cursor(conn, cursor, font, font, kLeftPtr, kLeftPtr + 1, 0xFFFF, 0xFFFF, 0xFFFF,
                          0, 0, 0);
  xcb_close_font(conn, font);
  return cursor;
}

xcb_cursor_t LoadThemedArrow(const Display& display, const CursorChoice& choice,
                             std::string& problem) {
  std::string error;
  const CursorLibrary* library = Library(error);
  if (!library) {
    problem = "the cursor theme cannot be read: " + error;
    return XCB_NONE;
  }
  // libxcb-cursor can be given no theme or size: it reads them from the resources of the screen's
  // root, where the desktop's own stand. It is given them on a window of ours instead, passed off
  // as the root, which it also only makes its pictures on: the choice holds for this program
  // alone, the manager's settings winning where the resources say otherwise.
  xcb_connection_t* conn = display.conn;
  const xcb_window_t carrier = xcb_generate_id(conn);
  xcb_create_window(conn, 0, carrier, display.screen->root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const std::string resources = AsResources(choice);
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, carrier, XCB_ATOM_RESOURCE_MANAGER,
                      XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(resources.size()),
                      resources.data());
  xcb_screen_t screen = *display.screen;
  screen.root = carrier;
  xcb_cursor_t cursor = XCB_NONE;
  xcb_cursor_context_t* context = nullptr;
  if (library->context_new(conn, &screen, &context) < 0) {
    problem = "the cursor theme cannot be read: libxcb-cursor could not start";
  } else {
    cursor = library->load_cursor(context, "left_ptr");
    library->context_free(context);
    if (cursor == XCB_NONE) problem = "the cursor theme's arrow cannot be made";
  }
  xcb_destroy_window(conn, carrier);
  return cursor;
}

bool CursorThemeInstalled(const std::string& theme) {
  if (theme.empty()) return false;
  const char* custom = std::getenv("XCURSOR_PATH");
  std::string_view path = custom ? custom : kDefaultThemePath;
  const char* home = std::getenv("HOME");
  while (true) {
    const std::size_t colon = path.find(':');
    std::string folder(path.substr(0, colon));
    if (folder.starts_with("~")) folder = (home ? home : "") + folder.substr(1);
    if (!folder.empty() && IsFolder(folder + "/" + theme)) return true;
    if (colon == std::string_view::npos) return false;
    path.remove_prefix(colon + 1);
  }
}

}  // namespace sys::x11
