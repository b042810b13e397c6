#pragma once
// What an assistive technology is told of a caption with an accelerator: the name it shows, and
// the key that answers the accelerator.
#include <string>
#include <string_view>

namespace sys {

// The caption as shown, without its "&" markers.
std::string AccessibleNameOf(std::string_view caption);
// "<Alt>x" for a caption marked "&x" or "&X" (a Latin letter as key names go, small); another
// marked character as written ("<Alt>З": a Cyrillic capital answers only to the capital). Empty
// without a marker.
std::string AccessibleKeyBindingOf(std::string_view caption);

}  // namespace sys
