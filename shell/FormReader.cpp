#include "FormReader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormData.h"
#include "FormParser.h"
#include "Resources.h"
#include "TypInfo.h"

namespace shell {
namespace {

// An error of the description itself; it carries the place where it was found.
class DescriptionError : public EReadError {
 public:
  using EReadError::EReadError;
};

std::string Text(std::string_view s) {
  return std::string(s);
}

class Reader : public ReaderServices {
 public:
  Reader(TCustomForm& form, std::string_view fileName) : form_(form), file_(fileName) {}

  // The same rules for a parsed tree (FormObject) and a compiled one (FormDataObject), which
  // differ only in owning their strings or viewing them.
  template <typename Object>
  void Read(const Object& root) {
    if (root.className != form_.ClassName())
      Fail("Invalid property value: the description is of class " + Text(root.className) +
               ", not " + form_.ClassName(),
           root.pos);
    form_.SetLoadingState(true);
    form_.SetName(Text(root.name));
    loaded_.push_back(&form_);
    ApplyProperties(form_, root);
    for (const Object& child : root.children) ReadObject(child, &form_);
    ApplyTabOrders(form_);
    RequireFieldsBound(root.pos);
    for (Deferred& d : deferred_) {
      TComponent* target = d.name == form_.Name() ? &form_ : form_.FindComponent(d.name);
      if (!target) Fail("Invalid property value: there is no object named " + d.name, d.pos);
      Guard(d.object, d.property, d.pos, [&] { d.apply(target); });
    }
    form_.ApplyScaling();
    for (TComponent* c : loaded_) c->Loaded();
    if (!form_.OldCreateOrder()) form_.DoCreate();
  }

  // Throws without a place: a setter calls this inside Guard, which adds the object, the property
  // and the position.
  TNotifyEvent FindMethod(const std::string& name) override {
    TNotifyEvent e = form_.MethodAddress(name);
    if (!e) throw EReadError("Invalid property value");
    return e;
  }

  void Defer(const std::string& objectName, std::function<void(TComponent*)> apply) override {
    deferred_.push_back(
        {objectName, currentObject_, currentProperty_, currentPos_, std::move(apply)});
  }

 private:
  struct Deferred {
    std::string name;
    std::string object, property;
    SourcePos pos;
    std::function<void(TComponent*)> apply;
  };

  [[noreturn]] void Fail(const std::string& message, SourcePos pos) {
    throw DescriptionError(message + " " + FormatSourcePlace(file_, pos));
  }

  // Runs a property's setter; a description mistake gets the place, any other failure becomes
  // the reader's "Error reading Obj.Prop: message".
  template <typename F>
  void Guard(const std::string& object, const std::string& property, SourcePos pos, F&& f) {
    try {
      f();
    } catch (const DescriptionError&) {
      // Already carries its place. This handler has to come before the one for EReadError, its
      // base class, or the message would be wrapped and placed a second time.
      throw;
    } catch (const EReadError& e) {
      Fail("Error reading " + object + "." + property + ": " + e.Message(), pos);
    } catch (const std::exception& e) {
      throw EReadError("Error reading " + object + "." + property + ": " + e.what());
    }
  }

  template <typename Object>
  void ReadObject(const Object& desc, TWinControl* parent) {
    const std::string name = Text(desc.name);
    const ClassInfo* info = FindClass(desc.className);
    if (!info) Fail("Class " + Text(desc.className) + " not found", desc.pos);
    if (form_.FindComponent(name) || name == form_.Name())
      Fail("A component named " + name + " already exists", desc.pos);
    std::unique_ptr<TComponent> made = info->Create(&form_);
    if (!made) Fail("Class " + Text(desc.className) + " not found", desc.pos);
    TComponent* c = form_.Adopt(std::move(made));
    c->SetName(name);
    c->SetLoadingState(true);
    loaded_.push_back(c);
    // An object without a field of its own is allowed; a field without its object is not
    // (RequireFieldsBound).
    try {
      form_.AssignField(name, c);
    } catch (const EReadError& e) {
      Fail(e.Message() + ": " + name + " is no " + Text(desc.className), desc.pos);
    }
    auto* control = dynamic_cast<TControl*>(c);
    if (control) control->SetParent(parent);
    ApplyProperties(*c, desc);
    auto* container = dynamic_cast<TWinControl*>(c);
    for (const Object& child : desc.children) {
      if (!container || !dynamic_cast<TControl*>(c))
        Fail("Control " + name + " cannot hold child " + Text(child.name), child.pos);
      ReadObject(child, container);
    }
    if (container) ApplyTabOrders(*container);
  }

  // Every published field must have met its object by now: a field the description lacks, or
  // names otherwise, would stay null until a handler used it.
  void RequireFieldsBound(SourcePos formPos) {
    for (const FormField& field : form_.Fields())
      if (!field.Bound())
        Fail("Field " + form_.Name() + "." + field.Name() +
                 " does not have a corresponding component",
             formPos);
  }

  void ApplyTabOrders(TWinControl& parent) {
    // Copy: moving one child changes the list being walked.
    const std::vector<TWinControl*> children = parent.TabList();
    bool moved = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
      TWinControl* c = children[i];
      if (c->pendingTabOrder < 0) continue;
      const int order = c->pendingTabOrder;
      c->pendingTabOrder = -1;
      // Until one moves, each child stands where it was made: a description that lists its
      // children in tab order moves none, and finding each in the list would cost a search.
      if (!moved && order == static_cast<int>(i)) continue;
      // With orders 2, 0, 1 for A, B, C, A goes to place 2 (B, C, A), and B and C then stand
      // right. After a move, an index in the copy no longer tells where a child stands, so the
      // shortcut above is off.
      c->MoveInTabOrder(order);
      moved = true;
    }
  }

  template <typename Object>
  void ApplyProperties(TComponent& object, const Object& desc) {
    for (const auto& prop : desc.properties) {
      currentObject_ = desc.name;
      currentProperty_ = prop.name;
      currentPos_ = prop.value.pos;
      TPersistent* target = &object;
      std::string_view rest = prop.name;
      const PropertyInfo* info = nullptr;
      for (;;) {
        const auto dot = rest.find('.');
        const ClassInfo* ci = target->Info();
        info = ci ? ci->FindProperty(rest.substr(0, dot)) : nullptr;
        if (!info) Fail("Property " + Text(prop.name) + " does not exist", prop.pos);
        if (dot == std::string_view::npos) break;
        if (!info->object) Fail("Property " + Text(prop.name) + " does not exist", prop.pos);
        target = info->object(*target);
        rest = rest.substr(dot + 1);
      }
      if (!info->set) Fail("Invalid property value", prop.value.pos);
      PropertyValue v = Convert(prop.value);
      Guard(currentObject_, currentProperty_, prop.value.pos,
            [&] { info->set(*target, v, *this); });
    }
  }

  template <typename Value>
  PropertyValue Convert(const Value& f) {
    PropertyValue v;
    v.integer = f.integer;
    v.text = f.text;
    v.items.assign(f.items.begin(), f.items.end());
    switch (f.kind) {
      case FormValue::Kind::Integer:
        v.kind = PropertyValue::Kind::Integer;
        break;
      case FormValue::Kind::String:
        v.kind = PropertyValue::Kind::String;
        break;
      case FormValue::Kind::Identifier:
        v.kind = PropertyValue::Kind::Identifier;
        break;
      case FormValue::Kind::Set:
        v.kind = PropertyValue::Kind::Set;
        break;
      case FormValue::Kind::StringList:
        v.kind = PropertyValue::Kind::StringList;
        break;
      case FormValue::Kind::EmptyList:
        v.kind = PropertyValue::Kind::EmptyList;
        break;
      case FormValue::Kind::Bitmap: {
        v.kind = PropertyValue::Kind::Bitmap;
        auto data = sys::FindResource(f.text);
        if (!data) Fail("Resource " + Text(f.text) + " not found", f.pos);
        v.data = *data;
        break;
      }
      default:
        // Only a table written by hand can hold a kind no description has.
        Fail("Invalid property value", f.pos);
    }
    return v;
  }

  TCustomForm& form_;
  std::string file_;
  std::vector<TComponent*> loaded_;
  std::vector<Deferred> deferred_;
  std::string currentObject_, currentProperty_;
  SourcePos currentPos_{};
};

}  // namespace

void ReadForm(TCustomForm& form, const FormObject& desc, std::string_view fileName) {
  Reader(form, fileName).Read(desc);
}

void ReadForm(TCustomForm& form, const FormDataObject& desc, std::string_view fileName) {
  Reader(form, fileName).Read(desc);
}

void ReadFormFromResource(TCustomForm& form) {
  const std::string name = form.ClassName();
  if (const CompiledForm* compiled = FindCompiledForm(name))
    return ReadForm(form, *compiled->root, compiled->fileName);
  auto data = sys::FindResource(name);
  if (!data) throw EResNotFound("Resource " + name + " not found");
  const std::string_view file = sys::ResourceSource(name);
  const std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
  ReadForm(form, ParseFormDescription(text, file), file);
}

}  // namespace shell
