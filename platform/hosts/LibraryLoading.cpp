#include "LibraryLoading.h"

#include <dlfcn.h>

namespace sys {

void* OpenLibrary(const char* soname, std::string& error) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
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
