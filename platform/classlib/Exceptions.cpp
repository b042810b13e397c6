/*
 * Stores each exception's origin as an offset into its module, so the number stays comparable
 * between runs; without a module, the raw address is kept.
 */
#include "Exceptions.h"

#include <dlfcn.h>

namespace {

std::uintptr_t ModuleOffset(void* address) {
  Dl_info info{};
  if (address && dladdr(address, &info) && info.dli_fbase)
    return reinterpret_cast<std::uintptr_t>(address) -
           reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  return reinterpret_cast<std::uintptr_t>(address);
}

}  // namespace

Exception::Exception(std::string message)
    : message_(std::move(message)), address_(ModuleOffset(__builtin_return_address(0))) {}
