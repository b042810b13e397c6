/*
 * Splits one name off a list and trims its spaces: "Label1, ListBox1" yields "Label1" and leaves "
 * ListBox1".
 */
#include "FormFields.h"

std::string_view TakeFieldName(std::string_view& names) {
  const auto comma = names.find(',');
  std::string_view name = names.substr(0, comma);
  names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}
