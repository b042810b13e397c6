#pragma once
// libxcb, libxcb-shm and libxcb-sync, loaded when the X11 host is made rather than linked: a start
// on Wayland or headless then loads none of them nor what they bring (libXau, libXdmcp, libbsd,
// libmd). X11ClientCalls.cpp defines the functions the host calls, each forwarding to the
// library's; the extensions' names are the libraries' own, taken from here.
#include <xcb/shm.h>
#include <xcb/sync.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include <string>

namespace sys::x11 {

struct ClientLibrary {
  // What the extensions' requests are keyed by: the libraries' own copies, which their functions
  // use, so that one QueryExtension answers both.
  xcb_extension_t* big_requests_id;
  xcb_extension_t* shm_id;
  xcb_extension_t* sync_id;

  // libxcb: the connection.
  decltype(&xcb_connect) connect;
  decltype(&xcb_disconnect) disconnect;
  decltype(&xcb_connection_has_error) connection_has_error;
  decltype(&xcb_get_file_descriptor) get_file_descriptor;
  decltype(&xcb_get_setup) get_setup;
  decltype(&xcb_generate_id) generate_id;
  decltype(&xcb_flush) flush;
  decltype(&xcb_get_extension_data) get_extension_data;
  decltype(&xcb_prefetch_extension_data) prefetch_extension_data;
  decltype(&xcb_get_maximum_request_length) get_maximum_request_length;
  decltype(&xcb_prefetch_maximum_request_length) prefetch_maximum_request_length;
  decltype(&xcb_poll_for_event) poll_for_event;
  decltype(&xcb_poll_for_queued_event) poll_for_queued_event;
  decltype(&xcb_request_check) request_check;
  decltype(&xcb_discard_reply) discard_reply;
  decltype(&xcb_send_request) send_request;
  decltype(&xcb_wait_for_reply) wait_for_reply;
  decltype(&xcb_poll_for_reply) poll_for_reply;
  // libxcb: the core protocol.
  decltype(&xcb_setup_roots_iterator) setup_roots_iterator;
  decltype(&xcb_setup_pixmap_formats_iterator) setup_pixmap_formats_iterator;
  decltype(&xcb_screen_next) screen_next;
  decltype(&xcb_screen_allowed_depths_iterator) screen_allowed_depths_iterator;
  decltype(&xcb_depth_next) depth_next;
  decltype(&xcb_depth_visuals_iterator) depth_visuals_iterator;
  decltype(&xcb_visualtype_next) visualtype_next;
  decltype(&xcb_format_next) format_next;
  decltype(&xcb_create_window) create_window;
  decltype(&xcb_create_window_checked) create_window_checked;
  decltype(&xcb_destroy_window) destroy_window;
  decltype(&xcb_map_window) map_window;
  decltype(&xcb_unmap_window) unmap_window;
  decltype(&xcb_configure_window) configure_window;
  decltype(&xcb_change_window_attributes) change_window_attributes;
  decltype(&xcb_create_colormap) create_colormap;
  decltype(&xcb_free_colormap) free_colormap;
  decltype(&xcb_create_gc) create_gc;
  decltype(&xcb_free_gc) free_gc;
  decltype(&xcb_put_image) put_image;
  decltype(&xcb_open_font) open_font;
  decltype(&xcb_close_font) close_font;
  decltype(&xcb_create_glyph_cursor) create_glyph_cursor;
  decltype(&xcb_free_cursor) free_cursor;
  decltype(&xcb_intern_atom) intern_atom;
  decltype(&xcb_intern_atom_reply) intern_atom_reply;
  decltype(&xcb_change_property) change_property;
  decltype(&xcb_delete_property) delete_property;
  decltype(&xcb_get_property) get_property;
  decltype(&xcb_get_property_reply) get_property_reply;
  decltype(&xcb_get_property_value) get_property_value;
  decltype(&xcb_get_property_value_length) get_property_value_length;
  decltype(&xcb_get_selection_owner) get_selection_owner;
  decltype(&xcb_get_selection_owner_reply) get_selection_owner_reply;
  decltype(&xcb_get_input_focus) get_input_focus;
  decltype(&xcb_get_input_focus_reply) get_input_focus_reply;
  decltype(&xcb_send_event) send_event;
  // libxcb-shm.
  decltype(&xcb_shm_attach_checked) shm_attach_checked;
  decltype(&xcb_shm_detach) shm_detach;
  decltype(&xcb_shm_put_image) shm_put_image;
  // libxcb-sync.
  decltype(&xcb_sync_initialize) sync_initialize;
  decltype(&xcb_sync_create_counter) sync_create_counter;
  decltype(&xcb_sync_destroy_counter) sync_destroy_counter;
  decltype(&xcb_sync_set_counter) sync_set_counter;
};

// Loaded by the first call and kept; nullptr with the reason (the library and what it lacks) in
// `error` when it cannot be, then and at every later call.
const ClientLibrary* LoadClientLibrary(std::string& error);

// The libraries, loaded if no call has loaded them yet; ends the program when they cannot be,
// which only a caller that skipped LoadClientLibrary meets.
const ClientLibrary& LoadedClientLibrary();

}  // namespace sys::x11
