#pragma once
// A library the hosts open by its soname when first needed rather than link, the functions they
// take from it by name (the first one it lacks is kept, so that the message names both the
// library and the function), and what they loaded, kept for the program's life.
#include <optional>
#include <string>

namespace sys {

// The library's handle, kept open to the end; nullptr with the dynamic loader's reason in `error`.
void* OpenLibrary(const char* soname, std::string& error);

class LibrarySymbols {
 public:
  // `library` names the library in the message; the handle's dependencies are searched too.
  LibrarySymbols(void* handle, const char* library) : handle_(handle), library_(library) {}

  // Sets `out` to the function or object of that name, or nullptr once one was missing.
  template <typename Pointer>
  void Find(const char* name, Pointer& out) {
    out = reinterpret_cast<Pointer>(Lookup(name));
  }

  // Whether a name was missing, with "LIBRARY lacks NAME" in `error` for the first.
  bool Failed(std::string& error) const;

 private:
  void* Lookup(const char* name);

  void* handle_;
  const char* library_;
  const char* missing_ = nullptr;
};

// What `Load` (a function giving std::optional<Library>, with its reason in its argument when it
// gives none) gave at the first call, kept for every later one: the library, or nullptr with the
// same reason in `error`. Never destroyed: a host that ends after the program's statics still
// frees what the library made.
template <auto Load>
auto LoadOnce(std::string& error) {
  using Library = typename decltype(Load(error))::value_type;
  static std::string* const failure = new std::string;
  static const std::optional<Library>* const library = new std::optional<Library>(Load(*failure));
  if (!*library) error = *failure;
  return *library ? &**library : static_cast<const Library*>(nullptr);
}

}  // namespace sys
