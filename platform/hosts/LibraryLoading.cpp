#include "LibraryLoading.h"

#include <dlfcn.h>

namespace sys {
namespace {

// Lazily bound: of the hundreds of functions a library and its dependencies call, the few a
// start needs are looked up when first called, not all of them before the connection is made.
constexpr int kOpenMode = RTLD_LAZY | RTLD_LOCAL;

}  // namespace

void* OpenLibrary(const char* soname, std::string& error) {
  void* handle = dlopen(soname, kOpenMode);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + soname;
  }
  return handle;
}

void* LibrarySymbols::Lookup(const char* name) {
  if (missing_) return nullptr;
  void* found = dlsym(handle_, name);
  if (!found) missing_ = name;
  return found;
}

bool LibrarySymbols::Failed(std::string& error) const {
  if (missing_) error = std::string(library_) + " lacks " + missing_;
  return missing_ != nullptr;
}

}  // namespace sys
