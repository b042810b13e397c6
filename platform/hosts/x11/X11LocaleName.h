#pragma once
// The locale windows name in WM_LOCALE_NAME.
#include <string>

namespace sys::x11 {

// The LC_CTYPE locale the environment asks for, as setlocale(LC_CTYPE, "") would choose it: the
// first of LC_ALL, LC_CTYPE and LANG that is set and not empty, when that locale is installed;
// else "C", which also stands for POSIX. The process's own locale is left as it is: the programs
// keep the C library's character functions in the C locale and treat every text as UTF-8.
std::string CtypeLocaleName();

}  // namespace sys::x11
