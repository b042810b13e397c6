#pragma once
// Builds a form from its description: objects created in description order (an object before its
// children), each published field of the form set to the object of its name (a field left without
// one is an error), properties applied in the order listed, references to later objects resolved
// at the end, tab orders applied when a parent's reading is finished, events bound to the form's
// methods by name; then scaling, loading and OnCreate.
#include <string_view>

#include "FormData.h"
#include "FormDescription.h"
#include "Forms.h"

namespace shell {

// Reads `desc` into `form`. Errors of the description raise EReadError with the file, line and
// column; an error raised by a property itself becomes "Error reading Obj.Prop: message".
void ReadForm(TCustomForm& form, const FormObject& desc, std::string_view fileName);
// The same for a description compiled at build time, with the same rules and messages.
void ReadForm(TCustomForm& form, const FormDataObject& desc, std::string_view fileName);

// Finds the form's description among the program's resources (named after its class) and reads
// it: the compiled one the build made of it, or else the text, parsed.
void ReadFormFromResource(TCustomForm& form);

}  // namespace shell
