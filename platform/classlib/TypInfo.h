#pragma once
// Published classes and properties, for the form reader: creation by class name and property
// setting by name. Each class registers a ClassInfo with its parent's, its factory and a table of
// the properties it adds.
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes.h"
#include "Exceptions.h"

// A value as the form description gives it; the property decides how to read it.
struct PropertyValue {
  enum class Kind { Integer, String, Identifier, Set, StringList, EmptyList, Bitmap };
  Kind kind = Kind::Integer;
  int integer = 0;
  std::string text;                     // string, identifier, or the picture's file name
  std::vector<std::string> items;       // set members or strings
  std::span<const unsigned char> data;  // the picture's bytes
};

// What a property setter may ask of the reader.
class ReaderServices {
 public:
  virtual ~ReaderServices() = default;
  // An event bound to the root's method of that name; throws when there is none.
  virtual TNotifyEvent FindMethod(const std::string& name) = 0;
  // Resolves a reference to another object of the window once the whole description is read.
  virtual void Defer(const std::string& objectName, std::function<void(TComponent*)> apply) = 0;
};

struct PropertyInfo {
  std::string name;
  // Sets a plain property; null for sub-objects.
  std::function<void(TPersistent&, const PropertyValue&, ReaderServices&)> set;
  // Returns the sub-object of a dotted name (Font in Font.Height); null for plain properties.
  std::function<TPersistent*(TPersistent&)> object;
};

class ClassInfo {
 public:
  using Factory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;
  ClassInfo(std::string name, const ClassInfo* parent, Factory factory,
            std::vector<PropertyInfo> properties);
  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  const PropertyInfo* FindProperty(std::string_view name) const;
  // Makes a component of this class for `owner` to adopt; null for abstract classes.
  std::unique_ptr<TComponent> Create(TComponent* owner) const {
    return factory_ ? factory_(owner) : nullptr;
  }

 private:
  std::string name_;
  const ClassInfo* parent_;
  Factory factory_;
  std::vector<PropertyInfo> properties_;
};

// The factory of a class that is made from its owner alone.
template <typename T>
std::unique_ptr<TComponent> MakeComponent(TComponent* owner) {
  return std::make_unique<T>(owner);
}

void RegisterClass(const ClassInfo& info);
const ClassInfo* FindClass(std::string_view name);

// The reader's message for a value a property cannot take.
[[noreturn]] void InvalidPropertyValue();

// The values an integer property can hold. A description value outside them is an invalid
// property value, like a value of the wrong kind.
struct IntRange {
  int min;
  int max;
};
// For a property that only compares its value, so that every int is one it can hold.
inline constexpr IntRange kAnyInt{INT_MIN, INT_MAX};

// Value readers, raising "Invalid property value" on a mismatch.
int ReadInt(const PropertyValue& v, IntRange range);
bool ReadBool(const PropertyValue& v);
std::string ReadString(const PropertyValue& v);
const std::string& ReadIdent(const PropertyValue& v);
std::vector<std::string> ReadSet(const PropertyValue& v);
std::vector<std::string> ReadStringList(const PropertyValue& v);

template <typename E>
using EnumNames = std::vector<std::pair<const char*, E>>;

template <typename E>
E ReadEnum(const PropertyValue& v, const EnumNames<E>& names) {
  const std::string& id = ReadIdent(v);
  for (const auto& [name, value] : names)
    if (id == name) return value;
  InvalidPropertyValue();
}

// Builders of property table rows.
template <typename C, typename T>
PropertyInfo Prop(const char* name, void (C::*setter)(T), T (*read)(const PropertyValue&)) {
  return {name,
          [setter, read](TPersistent& o, const PropertyValue& v, ReaderServices&) {
            (static_cast<C&>(o).*setter)(read(v));
          },
          nullptr};
}

// Every integer property names its range, so that no value the setter's arithmetic cannot hold
// gets past the reader.
template <typename C>
PropertyInfo IntProp(const char* name, void (C::*setter)(int), IntRange range) {
  return {name,
          [setter, range](TPersistent& o, const PropertyValue& v, ReaderServices&) {
            (static_cast<C&>(o).*setter)(ReadInt(v, range));
          },
          nullptr};
}

template <typename C>
PropertyInfo BoolProp(const char* name, void (C::*setter)(bool)) {
  return Prop<C, bool>(name, setter, &ReadBool);
}

template <typename C>
PropertyInfo StringProp(const char* name, void (C::*setter)(const std::string&)) {
  return {name,
          [setter](TPersistent& o, const PropertyValue& v, ReaderServices&) {
            (static_cast<C&>(o).*setter)(ReadString(v));
          },
          nullptr};
}

template <typename C, typename E>
PropertyInfo EnumProp(const char* name, void (C::*setter)(E), EnumNames<E> names) {
  return {name,
          [setter, names](TPersistent& o, const PropertyValue& v, ReaderServices&) {
            (static_cast<C&>(o).*setter)(ReadEnum(v, names));
          },
          nullptr};
}

template <typename C>
PropertyInfo EventProp(const char* name, void (C::*setter)(TNotifyEvent)) {
  return {name,
          [setter](TPersistent& o, const PropertyValue& v, ReaderServices& r) {
            (static_cast<C&>(o).*setter)(r.FindMethod(ReadIdent(v)));
          },
          nullptr};
}

template <typename C, typename Target>
PropertyInfo RefProp(const char* name, void (C::*setter)(Target*)) {
  return {name,
          [setter](TPersistent& o, const PropertyValue& v, ReaderServices& r) {
            C* self = &static_cast<C&>(o);
            r.Defer(ReadIdent(v), [self, setter](TComponent* c) {
              Target* t = dynamic_cast<Target*>(c);
              if (!t) InvalidPropertyValue();
              (self->*setter)(t);
            });
          },
          nullptr};
}

template <typename C, typename Sub>
PropertyInfo SubProp(const char* name, Sub* (C::*getter)()) {
  return {name, nullptr,
          [getter](TPersistent& o) -> TPersistent* { return (static_cast<C&>(o).*getter)(); }};
}

// A property the reader accepts and drops (design-time values such as PixelsPerInch).
PropertyInfo IgnoredProp(const char* name);

// Registers a class once, at static-initialisation time of its source file.
struct ClassRegistration {
  explicit ClassRegistration(const ClassInfo& info) { RegisterClass(info); }
};
