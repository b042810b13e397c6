// The published properties of controls and windowed controls, for the form reader.
#include "Controls.h"

#include "PropertyRanges.h"
#include "TypInfo.h"

namespace {

// A number is taken as the colour value without a range check. Anything else must be an identifier
// that IdentToColor knows, or it is rejected as an invalid value.
TColor ReadColorProp(const PropertyValue& v) {
  if (v.kind == PropertyValue::Kind::Integer) return v.integer;
  TColor c;
  if (!IdentToColor(ReadIdent(v), c)) InvalidPropertyValue();
  return c;
}

// A position in the parent's tab order; beyond the last is the last, and no parent holds more
// windowed children than a coordinate counts.
constexpr IntRange kTabOrderRange{0, sys::kMaxCoord};

const EnumNames<TAlign> kAlignNames = {{"alNone", alNone},     {"alTop", alTop},
                                       {"alBottom", alBottom}, {"alLeft", alLeft},
                                       {"alRight", alRight},   {"alClient", alClient}};

}  // namespace

const ClassInfo& TControl::StaticInfo() {
  // Built on the first call and kept for the rest of the run, so the pointers Info hands out stay
  // valid. The entries name the setters, so a value read from a form gets the same clamping,
  // repainting and realigning as one set from code.
  static const ClassInfo info(
      "TControl", nullptr, nullptr,
      {
          IntProp("Left", &TControl::SetLeft, kPositionRange),
          IntProp("Top", &TControl::SetTop, kPositionRange),
          IntProp("Width", &TControl::SetWidth, kSizeRange),
          IntProp("Height", &TControl::SetHeight, kSizeRange),
          EnumProp("Align", &TControl::SetAlign, kAlignNames),
          BoolProp("Visible", &TControl::SetVisible),
          BoolProp("Enabled", &TControl::SetEnabled),
          StringProp("Caption", &TControl::SetCaption),
          SubProp("Font", &TControl::Font),
          BoolProp("ParentFont", &TControl::SetParentFont),
          Prop<TControl, TColor>("Color", &TControl::SetColor, &ReadColorProp),
          BoolProp("ParentColor", &TControl::SetParentColor),
          EventProp("OnClick", &TControl::SetOnClick),
          IntProp("HelpContext", &TControl::SetHelpContext, kAnyInt),
      });
  return info;
}

const ClassInfo& TWinControl::StaticInfo() {
  // Refers to TControl's table for the inherited properties, so just the two that need a windowed
  // control are listed here.
  static const ClassInfo info("TWinControl", &TControl::StaticInfo(), nullptr,
                              {
                                  IntProp("TabOrder", &TWinControl::SetTabOrder, kTabOrderRange),
                                  BoolProp("TabStop", &TWinControl::SetTabStop),
                              });
  return info;
}

// Being virtual, this yields the table of the object's actual class even through a TControl
// pointer; a class that does not override it shares its base's table.
const ClassInfo* TControl::Info() const {
  return &StaticInfo();
}

const ClassInfo* TWinControl::Info() const {
  return &StaticInfo();
}
