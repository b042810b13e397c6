// The functions of libxcb, libxcb-shm and libxcb-sync the host calls, defined here so that the
// programs need no link to them: each forwards to the loaded library. The headers' declarations
// check each signature.
#include <cstdint>

#include "X11ClientLibrary.h"

namespace {

using sys::x11::LoadedClientLibrary;

}  // namespace

extern "C" {

// libxcb: the connection.

xcb_connection_t* xcb_connect(const char* displayname, int* screenp) {
  // A failed connection still comes back as a non-null pointer, so test it with
  // xcb_connection_has_error. A null `displayname` takes the display from the environment.
  return LoadedClientLibrary().connect(displayname, screenp);
}

// Frees the connection too, also one that failed to open. The setup data and everything the
// iterators point at go with it.
void xcb_disconnect(xcb_connection_t* c) {
  LoadedClientLibrary().disconnect(c);
}

// Nonzero once the connection has broken, and it stays so: the connection cannot be revived, just
// disconnected.
int xcb_connection_has_error(xcb_connection_t* c) {
  return LoadedClientLibrary().connection_has_error(c);
}

// For waiting in poll. The descriptor belongs to the connection and must not be closed. Drain
// queued events before sleeping, as those already read no longer make it readable.
int xcb_get_file_descriptor(xcb_connection_t* c) {
  return LoadedClientLibrary().get_file_descriptor(c);
}

// The result lies inside the connection and must not be freed. The screen and format iterators
// below walk this same block.
const xcb_setup_t* xcb_get_setup(xcb_connection_t* c) {
  return LoadedClientLibrary().get_setup(c);
}

// Ids are chosen on the client's side: take one here, then pass it as the `wid`, `cid`, `mid` or
// `fid` of the creating request.
std::uint32_t xcb_generate_id(xcb_connection_t* c) {
  return LoadedClientLibrary().generate_id(c);
}

// Requests gather in a client-side buffer; without a flush, a program that goes to sleep may leave
// its last ones unsent.
int xcb_flush(xcb_connection_t* c) {
  return LoadedClientLibrary().flush(c);
}

// Waits for the server unless the answer is already cached. The reply belongs to the connection,
// so it must not be freed, and its `present` field has to be checked before the extension is used.
const xcb_query_extension_reply_t* xcb_get_extension_data(xcb_connection_t* c,
                                                          xcb_extension_t* ext) {
  return LoadedClientLibrary().get_extension_data(c, ext);
}

// Sends the query without waiting, so that a later xcb_get_extension_data need not start its own
// round trip.
void xcb_prefetch_extension_data(xcb_connection_t* c, xcb_extension_t* ext) {
  LoadedClientLibrary().prefetch_extension_data(c, ext);
}

// Counted in units of 4 bytes, not in bytes: 65535 means 262140 bytes. It may wait for the server
// if not prefetched.
std::uint32_t xcb_get_maximum_request_length(xcb_connection_t* c) {
  return LoadedClientLibrary().get_maximum_request_length(c);
}

void xcb_prefetch_maximum_request_length(xcb_connection_t* c) {
  LoadedClientLibrary().prefetch_maximum_request_length(c);
}

// Does not block, but reads the socket when the queue is empty. Null can mean no event or a broken
// connection; a returned event is the caller's to free.
xcb_generic_event_t* xcb_poll_for_event(xcb_connection_t* c) {
  return LoadedClientLibrary().poll_for_event(c);
}

// Looks just at events already read, without touching the socket. Waiting for a reply can put
// events there.
xcb_generic_event_t* xcb_poll_for_queued_event(xcb_connection_t* c) {
  return LoadedClientLibrary().poll_for_queued_event(c);
}

// Meant for cookies of the _checked calls. Blocks until the outcome is known; null means success,
// and an error is the caller's to free.
xcb_generic_error_t* xcb_request_check(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  return LoadedClientLibrary().request_check(c, cookie);
}

// Takes the `sequence` of a cookie whose reply will not be read; otherwise the connection would
// hold that reply until it is closed.
void xcb_discard_reply(xcb_connection_t* c, unsigned int sequence) {
  LoadedClientLibrary().discard_reply(c, sequence);
}

// The low-level way to send any request. The library uses the two iovecs before `vector` itself,
// so the array must have room ahead of the pointer passed. The result is the sequence number that
// the reply calls take.
unsigned int xcb_send_request(xcb_connection_t* c, int flags, iovec* vector,
                              const xcb_protocol_request_t* request) {
  return LoadedClientLibrary().send_request(c, flags, vector, request);
}

// Blocks, and flushes the request first if needed. The reply is allocated and the caller frees it.
void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
  return LoadedClientLibrary().wait_for_reply(c, request, e);
}

// 0 means still pending. 1 means finished, which includes failure, so `reply` may be null even
// then.
int xcb_poll_for_reply(xcb_connection_t* c, unsigned int request, void** reply,
                       xcb_generic_error_t** error) {
  return LoadedClientLibrary().poll_for_reply(c, request, reply, error);
}

// libxcb: the core protocol.

xcb_screen_iterator_t xcb_setup_roots_iterator(const xcb_setup_t* R) {
  // The iterator's `rem` counts what is left, the current element included: test it before reading
  // `data` and before each step.
  return LoadedClientLibrary().setup_roots_iterator(R);
}

// These give the bits per pixel and row padding for each depth, which image data for xcb_put_image
// has to follow.
xcb_format_iterator_t xcb_setup_pixmap_formats_iterator(const xcb_setup_t* R) {
  return LoadedClientLibrary().setup_pixmap_formats_iterator(R);
}

// A screen is followed by its variable-length depth list, so adding one to the pointer would not
// reach the next screen.
void xcb_screen_next(xcb_screen_iterator_t* i) {
  LoadedClientLibrary().screen_next(i);
}

// The middle level of the walk: screens hold depths, and depths hold visuals.
xcb_depth_iterator_t xcb_screen_allowed_depths_iterator(const xcb_screen_t* R) {
  return LoadedClientLibrary().screen_allowed_depths_iterator(R);
}

void xcb_depth_next(xcb_depth_iterator_t* i) {
  LoadedClientLibrary().depth_next(i);
}

// A visual's depth is known from the list it is found in, not from the visual itself, so keep both
// when picking one for a window.
xcb_visualtype_iterator_t xcb_depth_visuals_iterator(const xcb_depth_t* R) {
  return LoadedClientLibrary().depth_visuals_iterator(R);
}

void xcb_visualtype_next(xcb_visualtype_iterator_t* i) {
  LoadedClientLibrary().visualtype_next(i);
}

void xcb_format_next(xcb_format_iterator_t* i) {
  LoadedClientLibrary().format_next(i);
}

// `value_list` holds one 32-bit value per bit set in `value_mask`, lowest bit first. A visual
// unlike the parent's also needs its own colormap and border pixel, or the server refuses the
// window.
xcb_void_cookie_t xcb_create_window(xcb_connection_t* c, std::uint8_t depth, xcb_window_t wid,
                                    xcb_window_t parent, std::int16_t x, std::int16_t y,
                                    std::uint16_t width, std::uint16_t height,
                                    std::uint16_t border_width, std::uint16_t _class,
                                    xcb_visualid_t visual, std::uint32_t value_mask,
                                    const void* value_list) {
  return LoadedClientLibrary().create_window(c, depth, wid, parent, x, y, width, height,
                                             border_width, _class, visual, value_mask, value_list);
}

// The same request, but an error is kept for xcb_request_check instead of arriving among the
// events.
xcb_void_cookie_t xcb_create_window_checked(xcb_connection_t* c, std::uint8_t depth,
                                            xcb_window_t wid, xcb_window_t parent, std::int16_t x,
                                            std::int16_t y, std::uint16_t width,
                                            std::uint16_t height, std::uint16_t border_width,
                                            std::uint16_t _class, xcb_visualid_t visual,
                                            std::uint32_t value_mask, const void* value_list) {
  return LoadedClientLibrary().create_window_checked(c, depth, wid, parent, x, y, width, height,
                                                     border_width, _class, visual, value_mask,
                                                     value_list);
}

// Takes child windows along. Events for the window may still be queued afterwards.
xcb_void_cookie_t xcb_destroy_window(xcb_connection_t* c, xcb_window_t window) {
  return LoadedClientLibrary().destroy_window(c, window);
}

// A window manager can intercept this, so the window may not be visible yet when the request has
// been handled.
xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, xcb_window_t window) {
  return LoadedClientLibrary().map_window(c, window);
}

xcb_void_cookie_t xcb_unmap_window(xcb_connection_t* c, xcb_window_t window) {
  return LoadedClientLibrary().unmap_window(c, window);
}

// Values are 32-bit even for 16-bit fields and follow the mask's bit order: X (1) with WIDTH (4)
// is mask 5 and a list of two, x then width.
xcb_void_cookie_t xcb_configure_window(xcb_connection_t* c, xcb_window_t window,
                                       std::uint16_t value_mask, const void* value_list) {
  return LoadedClientLibrary().configure_window(c, window, value_mask, value_list);
}

// Attributes whose bit is not in the mask keep their value.
xcb_void_cookie_t xcb_change_window_attributes(xcb_connection_t* c, xcb_window_t window,
                                               std::uint32_t value_mask, const void* value_list) {
  return LoadedClientLibrary().change_window_attributes(c, window, value_mask, value_list);
}

xcb_void_cookie_t xcb_create_colormap(xcb_connection_t* c, std::uint8_t alloc, xcb_colormap_t mid,
                                      xcb_window_t window, xcb_visualid_t visual) {
  return LoadedClientLibrary().create_colormap(c, alloc, mid, window, visual);
}

xcb_void_cookie_t xcb_free_colormap(xcb_connection_t* c, xcb_colormap_t cmap) {
  return LoadedClientLibrary().free_colormap(c, cmap);
}

// The context fits drawables of the same root and depth as `drawable`; using it on another depth
// is an error.
xcb_void_cookie_t xcb_create_gc(xcb_connection_t* c, xcb_gcontext_t cid, xcb_drawable_t drawable,
                                std::uint32_t value_mask, const void* value_list) {
  return LoadedClientLibrary().create_gc(c, cid, drawable, value_mask, value_list);
}

xcb_void_cookie_t xcb_free_gc(xcb_connection_t* c, xcb_gcontext_t gc) {
  return LoadedClientLibrary().free_gc(c, gc);
}

// The whole request must fit the maximum length, so large images go in strips. At a limit of
// 262140 bytes, rows of 1920 four-byte pixels take 7680 each: 34 rows make 261120 and leave room
// for the 24-byte header.
xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, std::uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, std::uint16_t width, std::uint16_t height,
                                std::int16_t dst_x, std::int16_t dst_y, std::uint8_t left_pad,
                                std::uint8_t depth, std::uint32_t data_len,
                                const std::uint8_t* data) {
  return LoadedClientLibrary().put_image(c, format, drawable, gc, width, height, dst_x, dst_y,
                                         left_pad, depth, data_len, data);
}

// `name_len` leaves out the terminator. A font that does not exist shows up later as an error, not
// here.
xcb_void_cookie_t xcb_open_font(xcb_connection_t* c, xcb_font_t fid, std::uint16_t name_len,
                                const char* name) {
  return LoadedClientLibrary().open_font(c, fid, name_len, name);
}

xcb_void_cookie_t xcb_close_font(xcb_connection_t* c, xcb_font_t font) {
  return LoadedClientLibrary().close_font(c, font);
}

// Colour channels are 16 bits wide, so an 8-bit 255 becomes 255 * 257 = 65535.
xcb_void_cookie_t xcb_create_glyph_cursor(xcb_connection_t* c, xcb_cursor_t cid,
                                          xcb_font_t source_font, xcb_font_t mask_font,
                                          std::uint16_t source_char, std::uint16_t mask_char,
                                          std::uint16_t fore_red, std::uint16_t fore_green,
                                          std::uint16_t fore_blue, std::uint16_t back_red,
                                          std::uint16_t back_green, std::uint16_t back_blue) {
  return LoadedClientLibrary().create_glyph_cursor(c, cid, source_font, mask_font, source_char,
                                                   mask_char, fore_red, fore_green, fore_blue,
                                                   back_red, back_green, back_blue);
}

// The server keeps the cursor itself while a window still uses it; just the id is gone at once.
xcb_void_cookie_t xcb_free_cursor(xcb_connection_t* c, xcb_cursor_t cursor) {
  return LoadedClientLibrary().free_cursor(c, cursor);
}

// Atoms::Request calls this once per name and leaves the waiting to Atoms::Receive.
xcb_intern_atom_cookie_t xcb_intern_atom(xcb_connection_t* c, std::uint8_t only_if_exists,
                                         std::uint16_t name_len, const char* name) {
  return LoadedClientLibrary().intern_atom(c, only_if_exists, name_len, name);
}

xcb_intern_atom_reply_t* xcb_intern_atom_reply(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie,
                                               xcb_generic_error_t** e) {
  return LoadedClientLibrary().intern_atom_reply(c, cookie, e);
}

// `data_len` counts elements of `format` bits, not bytes: three atoms at format 32 are 3, though
// they fill 12 bytes.
xcb_void_cookie_t xcb_change_property(xcb_connection_t* c, std::uint8_t mode, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                                      std::uint32_t data_len, const void* data) {
  return LoadedClientLibrary().change_property(c, mode, window, property, type, format, data_len,
                                               data);
}

xcb_void_cookie_t xcb_delete_property(xcb_connection_t* c, xcb_window_t window,
                                      xcb_atom_t property) {
  return LoadedClientLibrary().delete_property(c, window, property);
}

// Offset and length count 4-byte units whatever the property's format: a length of 1024 reads at
// most 4096 bytes, and the reply's `bytes_after` tells what remains.
xcb_get_property_cookie_t xcb_get_property(xcb_connection_t* c, std::uint8_t _delete,
                                           xcb_window_t window, xcb_atom_t property,
                                           xcb_atom_t type, std::uint32_t long_offset,
                                           std::uint32_t long_length) {
  return LoadedClientLibrary().get_property(c, _delete, window, property, type, long_offset,
                                            long_length);
}

xcb_get_property_reply_t* xcb_get_property_reply(xcb_connection_t* c,
                                                 xcb_get_property_cookie_t cookie,
                                                 xcb_generic_error_t** e) {
  return LoadedClientLibrary().get_property_reply(c, cookie, e);
}

// Points into the reply, so it dies when the reply is freed. Text there need not end in a zero;
// use the length.
void* xcb_get_property_value(const xcb_get_property_reply_t* R) {
  return LoadedClientLibrary().get_property_value(R);
}

// In bytes: three atoms at format 32 give 12.
int xcb_get_property_value_length(const xcb_get_property_reply_t* R) {
  return LoadedClientLibrary().get_property_value_length(R);
}

xcb_get_selection_owner_cookie_t xcb_get_selection_owner(xcb_connection_t* c,
                                                         xcb_atom_t selection) {
  return LoadedClientLibrary().get_selection_owner(c, selection);
}

// A selection without an owner still yields a reply, with XCB_NONE as its owner; null means the
// request failed.
xcb_get_selection_owner_reply_t* xcb_get_selection_owner_reply(
    xcb_connection_t* c, xcb_get_selection_owner_cookie_t cookie, xcb_generic_error_t** e) {
  return LoadedClientLibrary().get_selection_owner_reply(c, cookie, e);
}

// The server answers in order, so having this reply also shows that the connection's earlier
// requests were processed.
xcb_get_input_focus_cookie_t xcb_get_input_focus(xcb_connection_t* c) {
  return LoadedClientLibrary().get_input_focus(c);
}

xcb_get_input_focus_reply_t* xcb_get_input_focus_reply(xcb_connection_t* c,
                                                       xcb_get_input_focus_cookie_t cookie,
                                                       xcb_generic_error_t** e) {
  return LoadedClientLibrary().get_input_focus_reply(c, cookie, e);
}

// 32 bytes are read from `event` whatever its type, so a smaller structure must be padded.
xcb_void_cookie_t xcb_send_event(xcb_connection_t* c, std::uint8_t propagate,
                                 xcb_window_t destination, std::uint32_t event_mask,
                                 const char* event) {
  return LoadedClientLibrary().send_event(c, propagate, destination, event_mask, event);
}

// libxcb-shm.

xcb_void_cookie_t xcb_shm_attach_checked(xcb_connection_t* c, xcb_shm_seg_t shmseg,
                                         std::uint32_t shmid, std::uint8_t read_only) {
  // Attaching fails when the server cannot reach the segment, as on another machine, so check the
  // cookie before relying on it.
  return LoadedClientLibrary().shm_attach_checked(c, shmseg, shmid, read_only);
}

// Detaches the server's side; the client's own mapping has to be released separately.
xcb_void_cookie_t xcb_shm_detach(xcb_connection_t* c, xcb_shm_seg_t shmseg) {
  return LoadedClientLibrary().shm_detach(c, shmseg);
}

// The pixels are read from the segment when the server gets to the request, not copied here. A
// nonzero `send_event` asks for a completion event; rewriting the area before that can show mixed
// frames.
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    std::uint16_t total_width, std::uint16_t total_height,
                                    std::uint16_t src_x, std::uint16_t src_y,
                                    std::uint16_t src_width, std::uint16_t src_height,
                                    std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth,
                                    std::uint8_t format, std::uint8_t send_event,
                                    xcb_shm_seg_t shmseg, std::uint32_t offset) {
  return LoadedClientLibrary().shm_put_image(c, drawable, gc, total_width, total_height, src_x,
                                             src_y, src_width, src_height, dst_x, dst_y, depth,
                                             format, send_event, shmseg, offset);
}

// libxcb-sync.

xcb_sync_initialize_cookie_t xcb_sync_initialize(xcb_connection_t* c,
                                                 std::uint8_t desired_major_version,
                                                 std::uint8_t desired_minor_version) {
  // Has to precede the other sync requests on a connection.
  return LoadedClientLibrary().sync_initialize(c, desired_major_version, desired_minor_version);
}

// The 64-bit value is split into `hi` and `lo`: 5 is 0 and 5, while 4294967301 is 1 and 5.
xcb_void_cookie_t xcb_sync_create_counter(xcb_connection_t* c, xcb_sync_counter_t id,
                                          xcb_sync_int64_t initial_value) {
  return LoadedClientLibrary().sync_create_counter(c, id, initial_value);
}

xcb_void_cookie_t xcb_sync_destroy_counter(xcb_connection_t* c, xcb_sync_counter_t counter) {
  return LoadedClientLibrary().sync_destroy_counter(c, counter);
}

// Sets an absolute value, where a change request would add. With _NET_WM_SYNC_REQUEST, the window
// manager waits for its announced value to appear here after the redraw.
xcb_void_cookie_t xcb_sync_set_counter(xcb_connection_t* c, xcb_sync_counter_t counter,
                                       xcb_sync_int64_t value) {
  return LoadedClientLibrary().sync_set_counter(c, counter, value);
}

}  // extern "C"
