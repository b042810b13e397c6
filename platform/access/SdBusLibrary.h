#pragma once
// sd-bus of libsystemd, loaded when a session bus is there to talk to rather than linked: a start
// without one loads nothing, and a system without libsystemd runs as before.
#include <systemd/sd-bus.h>

#include <string>

namespace atspi {

struct SdBusLibrary {
  decltype(&sd_bus_open_user) open_user;
  decltype(&sd_bus_new) bus_new;
  decltype(&sd_bus_set_address) set_address;
  decltype(&sd_bus_set_bus_client) set_bus_client;
  decltype(&sd_bus_start) start;
  decltype(&sd_bus_close) close;
  decltype(&sd_bus_unref) unref;
  decltype(&sd_bus_get_fd) get_fd;
  decltype(&sd_bus_get_events) get_events;
  decltype(&sd_bus_get_timeout) get_timeout;
  decltype(&sd_bus_process) process;
  decltype(&sd_bus_get_unique_name) get_unique_name;
  decltype(&sd_bus_send) send;
  decltype(&sd_bus_call_async) call_async;
  decltype(&sd_bus_add_fallback) add_fallback;
  decltype(&sd_bus_match_signal_async) match_signal_async;
  decltype(&sd_bus_slot_unref) slot_unref;
  decltype(&sd_bus_message_new_method_call) message_new_method_call;
  decltype(&sd_bus_message_new_method_return) message_new_method_return;
  decltype(&sd_bus_message_new_signal) message_new_signal;
  decltype(&sd_bus_message_unref) message_unref;
  decltype(&sd_bus_message_append_basic) append_basic;
  decltype(&sd_bus_message_open_container) open_container;
  decltype(&sd_bus_message_close_container) close_container;
  decltype(&sd_bus_message_read_basic) read_basic;
  decltype(&sd_bus_message_enter_container) enter_container;
  decltype(&sd_bus_message_exit_container) exit_container;
  decltype(&sd_bus_message_peek_type) peek_type;
  decltype(&sd_bus_message_skip) skip;
  decltype(&sd_bus_message_get_error) get_error;
  decltype(&sd_bus_message_get_interface) get_interface;
  decltype(&sd_bus_message_get_member) get_member;
  decltype(&sd_bus_message_get_path) get_path;
  decltype(&sd_bus_message_get_signature) get_signature;
  decltype(&sd_bus_message_get_sender) get_sender;
  decltype(&sd_bus_reply_method_errorf) reply_method_errorf;
};

// Loaded by the first call and kept; nullptr with the reason in `error` when it cannot be.
const SdBusLibrary* LoadSdBus(std::string& error);

}  // namespace atspi
