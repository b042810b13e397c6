#pragma once
#include <string>

namespace sys {

// The face chosen for a family: the file and face index fontconfig gave, its family name, and
// whether bold has to be made up because the family has no bold face.
struct FaceChoice {
  std::string file;
  int index = 0;
  std::string family;
  bool embolden = false;

  friend bool operator==(const FaceChoice&, const FaceChoice&) = default;
};

}  // namespace sys
