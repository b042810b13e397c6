/*
 * Compiled forms link themselves into one list as their registrations are constructed, and lookup
 * walks it from the newest, so the last one registered under a name wins.
 */
#include "FormData.h"

#include "CaseFold.h"

namespace shell {
namespace {

// Null before any registration's constructor runs, whatever order the source files initialize in.
const CompiledFormRegistration*& First() {
  static const CompiledFormRegistration* first = nullptr;
  return first;
}

}  // namespace

CompiledFormRegistration::CompiledFormRegistration(std::string_view name,
                                                   const FormDataObject& root,
                                                   std::string_view fileName)
    : name_(name), form_{&root, fileName}, next_(First()) {
  First() = this;
}

const CompiledForm* FindCompiledForm(std::string_view name) {
  for (const CompiledFormRegistration* r = First(); r; r = r->next_)
    if (sys::SameAsciiNameNoCase(r->name_, name)) return &r->form_;
  return nullptr;
}

}  // namespace shell
