/*
 * Fills one table of function pointers from three shared libraries opened at run time, and hands
 * that same table to every caller. Load opens the libraries in turn and has the matching Find
 * function look up each one's names, so the outcome is a complete table or none. LoadClientLibrary
 * is the way in that can report a failure, and belongs before any XCB call; LoadedClientLibrary
 * has no way to return one and ends the program instead.
 */
#include "X11ClientLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "LibraryLoading.h"

namespace sys::x11 {
namespace {

// The number at the end of each name is the library's binary interface version. It has to fit the
// headers that ClientLibrary takes its function types from.
constexpr char kXcb[] = "libxcb.so.1";
constexpr char kXcbShm[] = "libxcb-shm.so.0";
constexpr char kXcbSync[] = "libxcb-sync.so.1";

// The names are plain strings, so the compiler cannot tell whether a name belongs to the field
// beside it. A new function needs a field in ClientLibrary and a line here, with the field named
// as the function is without its "xcb_".
bool FindXcb(void* handle, ClientLibrary& c, std::string& error) {
  LibrarySymbols s(handle, kXcb);
  s.Find("xcb_connect", c.connect);
  s.Find("xcb_disconnect", c.disconnect);
  s.Find("xcb_connection_has_error", c.connection_has_error);
  s.Find("xcb_get_file_descriptor", c.get_file_descriptor);
  s.Find("xcb_get_setup", c.get_setup);
  s.Find("xcb_generate_id", c.generate_id);
  s.Find("xcb_flush", c.flush);
  s.Find("xcb_get_extension_data", c.get_extension_data);
  s.Find("xcb_prefetch_extension_data", c.prefetch_extension_data);
  s.Find("xcb_get_maximum_request_length", c.get_maximum_request_length);
  s.Find("xcb_prefetch_maximum_request_length", c.prefetch_maximum_request_length);
  s.Find("xcb_poll_for_event", c.poll_for_event);
  s.Find("xcb_poll_for_queued_event", c.poll_for_queued_event);
  s.Find("xcb_request_check", c.request_check);
  s.Find("xcb_discard_reply", c.discard_reply);
  s.Find("xcb_send_request", c.send_request);
  s.Find("xcb_wait_for_reply", c.wait_for_reply);
  s.Find("xcb_poll_for_reply", c.poll_for_reply);
  s.Find("xcb_setup_roots_iterator", c.setup_roots_iterator);
  s.Find("xcb_setup_pixmap_formats_iterator", c.setup_pixmap_formats_iterator);
  s.Find("xcb_screen_next", c.screen_next);
  s.Find("xcb_screen_allowed_depths_iterator", c.screen_allowed_depths_iterator);
  s.Find("xcb_depth_next", c.depth_next);
  s.Find("xcb_depth_visuals_iterator", c.depth_visuals_iterator);
  s.Find("xcb_visualtype_next", c.visualtype_next);
  s.Find("xcb_format_next", c.format_next);
  s.Find("xcb_create_window", c.create_window);
  s.Find("xcb_create_window_checked", c.create_window_checked);
  s.Find("xcb_destroy_window", c.destroy_window);
  s.Find("xcb_map_window", c.map_window);
  s.Find("xcb_unmap_window", c.unmap_window);
  s.Find("xcb_configure_window", c.configure_window);
  s.Find("xcb_change_window_attributes", c.change_window_attributes);
  s.Find("xcb_create_colormap", c.create_colormap);
  s.Find("xcb_free_colormap", c.free_colormap);
  s.Find("xcb_create_gc", c.create_gc);
  s.Find("xcb_free_gc", c.free_gc);
  s.Find("xcb_put_image", c.put_image);
  s.Find("xcb_open_font", c.open_font);
  s.Find("xcb_close_font", c.close_font);
  s.Find("xcb_create_glyph_cursor", c.create_glyph_cursor);
  s.Find("xcb_free_cursor", c.free_cursor);
  s.Find("xcb_intern_atom", c.intern_atom);
  s.Find("xcb_intern_atom_reply", c.intern_atom_reply);
  s.Find("xcb_change_property", c.change_property);
  s.Find("xcb_delete_property", c.delete_property);
  s.Find("xcb_get_property", c.get_property);
  s.Find("xcb_get_property_reply", c.get_property_reply);
  s.Find("xcb_get_property_value", c.get_property_value);
  s.Find("xcb_get_property_value_length", c.get_property_value_length);
  s.Find("xcb_get_selection_owner", c.get_selection_owner);
  s.Find("xcb_get_selection_owner_reply", c.get_selection_owner_reply);
  s.Find("xcb_get_input_focus", c.get_input_focus);
  s.Find("xcb_get_input_focus_reply", c.get_input_focus_reply);
  s.Find("xcb_send_event", c.send_event);
  // This one is a data object, not a function: the field receives the address of the library's own
  // extension record.
  s.Find("xcb_big_requests_id", c.big_requests_id);
  // No lookup above is tested on its own; this one question after the last of them covers them
  // all.
  return !s.Failed(error);
}

bool FindXcbShm(void* handle, ClientLibrary& c, std::string& error) {
  LibrarySymbols s(handle, kXcbShm);
  s.Find("xcb_shm_attach_checked", c.shm_attach_checked);
  s.Find("xcb_shm_detach", c.shm_detach);
  s.Find("xcb_shm_put_image", c.shm_put_image);
  s.Find("xcb_shm_id", c.shm_id);
  return !s.Failed(error);
}

bool FindXcbSync(void* handle, ClientLibrary& c, std::string& error) {
  LibrarySymbols s(handle, kXcbSync);
  s.Find("xcb_sync_initialize", c.sync_initialize);
  s.Find("xcb_sync_create_counter", c.sync_create_counter);
  s.Find("xcb_sync_destroy_counter", c.sync_destroy_counter);
  s.Find("xcb_sync_set_counter", c.sync_set_counter);
  s.Find("xcb_sync_id", c.sync_id);
  return !s.Failed(error);
}

// Both extension libraries are required: without libxcb-sync there is no table at all, even if the
// server would turn out to lack SYNC.
std::optional<ClientLibrary> Load(std::string& error) {
  // The braces set every pointer to null, so a field that no lookup fills is null rather than
  // garbage.
  ClientLibrary c{};
  // The extensions' libraries bring libxcb along, so libxcb goes first: a stand-in that lacks its
  // functions is then named as itself.
  void* xcb = OpenLibrary(kXcb, error);
  // The order within the test matters: symbols are looked up only once there is a handle. The same
  // holds for the two libraries below.
  if (!xcb || !FindXcb(xcb, c, error)) return std::nullopt;
  void* shm = OpenLibrary(kXcbShm, error);
  if (!shm || !FindXcbShm(shm, c, error)) return std::nullopt;
  void* sync = OpenLibrary(kXcbSync, error);
  if (!sync || !FindXcbSync(sync, c, error)) return std::nullopt;
  // Kept loaded to the end: the connection outlives the program's statics.
  return c;
}

}  // namespace

const ClientLibrary* LoadClientLibrary(std::string& error) {
  return LoadOnce<Load>(error);
}

// The static is initialised once even if several threads arrive together; the others wait until
// the first has finished.
const ClientLibrary& LoadedClientLibrary() {
  // Every call of the host goes through here: after the first, one test of a flag.
  static const ClientLibrary& library = []() -> const ClientLibrary& {
    std::string error;
    const ClientLibrary* loaded = LoadClientLibrary(error);
    if (!loaded) {
      std::fprintf(stderr, "XCB called but not loaded: %s\n", error.c_str());
      std::abort();
    }
    // The lambda's return type is spelled out because a deduced one would copy the table. The
    // reference stays good as LoadClientLibrary keeps what it points to.
    return *loaded;
  }();
  return library;
}

}  // namespace sys::x11
