#include "FormData.h"

#include <cctype>

namespace shell {
namespace {

const CompiledFormRegistration*& First() {
  static const CompiledFormRegistration* first = nullptr;
  return first;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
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
    if (SameName(r->name_, name)) return &r->form_;
  return nullptr;
}

}  // namespace shell
