/*
 * Fills a table of sd-bus function pointers from libsystemd at run time, so the rest of the bridge
 * calls through the table and needs no link to the library. The table is handed out complete or
 * not at all, so callers check one pointer, not each function.
 */
#include "SdBusLibrary.h"

#include <optional>

#include "LibraryLoading.h"

namespace atspi {
namespace {

// Opening the library and finding its symbols can each fail; either way the result is empty and
// the reason is left in the error string.
std::optional<SdBusLibrary> Load(std::string& error) {
  void* handle = sys::OpenLibrary("libsystemd.so.0", error);
  if (!handle) return std::nullopt;
  sys::LibrarySymbols symbols(handle, "libsystemd.so.0");
  SdBusLibrary lib{};
  // Each pointer's type comes from the systemd header through decltype, so only the name given
  // here ties it to the right function. A new function needs both a field in the struct and a line
  // here.
  symbols.Find("sd_bus_open_user", lib.open_user);
  symbols.Find("sd_bus_new", lib.bus_new);
  symbols.Find("sd_bus_set_address", lib.set_address);
  symbols.Find("sd_bus_set_bus_client", lib.set_bus_client);
  symbols.Find("sd_bus_start", lib.start);
  symbols.Find("sd_bus_close", lib.close);
  symbols.Find("sd_bus_unref", lib.unref);
  symbols.Find("sd_bus_get_fd", lib.get_fd);
  symbols.Find("sd_bus_get_events", lib.get_events);
  symbols.Find("sd_bus_get_timeout", lib.get_timeout);
  symbols.Find("sd_bus_process", lib.process);
  symbols.Find("sd_bus_get_unique_name", lib.get_unique_name);
  symbols.Find("sd_bus_send", lib.send);
  symbols.Find("sd_bus_call_async", lib.call_async);
  symbols.Find("sd_bus_add_fallback", lib.add_fallback);
  symbols.Find("sd_bus_match_signal_async", lib.match_signal_async);
  symbols.Find("sd_bus_slot_unref", lib.slot_unref);
  symbols.Find("sd_bus_message_new_method_call", lib.message_new_method_call);
  symbols.Find("sd_bus_message_new_method_return", lib.message_new_method_return);
  symbols.Find("sd_bus_message_new_signal", lib.message_new_signal);
  symbols.Find("sd_bus_message_unref", lib.message_unref);
  symbols.Find("sd_bus_message_append_basic", lib.append_basic);
  symbols.Find("sd_bus_message_open_container", lib.open_container);
  symbols.Find("sd_bus_message_close_container", lib.close_container);
  symbols.Find("sd_bus_message_read_basic", lib.read_basic);
  symbols.Find("sd_bus_message_enter_container", lib.enter_container);
  symbols.Find("sd_bus_message_exit_container", lib.exit_container);
  symbols.Find("sd_bus_message_peek_type", lib.peek_type);
  symbols.Find("sd_bus_message_skip", lib.skip);
  symbols.Find("sd_bus_message_get_error", lib.get_error);
  symbols.Find("sd_bus_message_get_interface", lib.get_interface);
  symbols.Find("sd_bus_message_get_member", lib.get_member);
  symbols.Find("sd_bus_message_get_path", lib.get_path);
  symbols.Find("sd_bus_message_get_signature", lib.get_signature);
  symbols.Find("sd_bus_message_get_sender", lib.get_sender);
  symbols.Find("sd_bus_reply_method_errorf", lib.reply_method_errorf);
  // Judged once, after all the lookups, so no partly filled table gets out.
  if (symbols.Failed(error)) return std::nullopt;
  return lib;
}

}  // namespace

const SdBusLibrary* LoadSdBus(std::string& error) {
  return sys::LoadOnce<Load>(error);
}

}  // namespace atspi
