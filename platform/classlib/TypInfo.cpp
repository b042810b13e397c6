/*
 * Keeps the table of classes by name and turns description values into C++ ones. FindClass gives a
 * class, FindProperty then looks for a property along its parent chain, and the property's setter
 * can use the Read functions, which raise EReadError for a value of the wrong kind or out of
 * range.
 */
#include "TypInfo.h"

#include <map>

ClassInfo::ClassInfo(std::string name, const ClassInfo* parent, Factory factory,
                     std::vector<PropertyInfo> properties)
    : name_(std::move(name)),
      parent_(parent),
      factory_(std::move(factory)),
      properties_(std::move(properties)) {}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  // The class's own table is searched before its ancestors', so a redeclared property hides the
  // inherited one.
  for (const ClassInfo* c = this; c; c = c->parent_)
    for (const PropertyInfo& p : c->properties_)
      if (p.name == name) return &p;
  return nullptr;
}

namespace {
std::map<std::string, const ClassInfo*, std::less<>>& Classes() {
  // Made on first use, so registrations during static initialisation work whichever source file is
  // initialised first.
  static std::map<std::string, const ClassInfo*, std::less<>> classes;
  return classes;
}
}  // namespace

void RegisterClass(const ClassInfo& info) {
  // Only the address is kept, so `info` must outlive its use through the table; a repeated name
  // replaces the earlier entry.
  Classes()[info.Name()] = &info;
}

const ClassInfo* FindClass(std::string_view name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second;
}

void InvalidPropertyValue() {
  throw EReadError("Invalid property value");
}

int ReadInt(const PropertyValue& v, IntRange range) {
  if (v.kind != PropertyValue::Kind::Integer) InvalidPropertyValue();
  if (v.integer < range.min || v.integer > range.max) InvalidPropertyValue();
  return v.integer;
}

bool ReadBool(const PropertyValue& v) {
  const std::string& id = ReadIdent(v);
  if (id == "True") return true;
  if (id == "False") return false;
  InvalidPropertyValue();
}

std::string ReadString(const PropertyValue& v) {
  if (v.kind != PropertyValue::Kind::String) InvalidPropertyValue();
  return v.text;
}

const std::string& ReadIdent(const PropertyValue& v) {
  if (v.kind != PropertyValue::Kind::Identifier) InvalidPropertyValue();
  return v.text;
}

std::vector<std::string> ReadSet(const PropertyValue& v) {
  // An empty list has a kind of its own, accepted both here and by ReadStringList.
  if (v.kind == PropertyValue::Kind::EmptyList) return {};
  if (v.kind != PropertyValue::Kind::Set) InvalidPropertyValue();
  return v.items;
}

std::vector<std::string> ReadStringList(const PropertyValue& v) {
  if (v.kind == PropertyValue::Kind::EmptyList) return {};
  if (v.kind != PropertyValue::Kind::StringList) InvalidPropertyValue();
  return v.items;
}

PropertyInfo IgnoredProp(const char* name) {
  return {name, [](TPersistent&, const PropertyValue&, ReaderServices&) {}, nullptr};
}
