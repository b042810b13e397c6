#pragma once
// The one owner of FreeType and fontconfig: picks the face file for a family, opens it at a pixel
// size and keeps it. Started lazily by the first font asked for, so a program that draws no text
// pays nothing; it never lists the installed fonts.
#include <map>
#include <string>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sys {

// The face chosen for a family: the file and face index fontconfig gave, its family name, and
// whether bold has to be made up because the family has no bold face.
struct FaceChoice {
  std::string file;
  int index = 0;
  std::string family;
  bool embolden = false;
};

class FontEngine {
 public:
  static FontEngine& Instance();

  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // Our substitution table first, then fontconfig's own match. The result always covers Cyrillic.
  // Throws std::runtime_error when not even a Cyrillic fallback exists.
  const FaceChoice& Resolve(const std::string& family, bool bold, bool russian);

  // The face with its size set to `emPixels` pixels per em (0: unscaled, for design metrics).
  // One face per file serves every size, so call this again before each use of the face.
  FT_Face Face(const FaceChoice& choice, int emPixels);

 private:
  FontEngine();
  ~FontEngine();

  struct OpenFace {
    FT_Face face = nullptr;
    std::map<int, FT_Size> sizes;
  };
  OpenFace& Open(const FaceChoice& choice);

  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, FaceChoice> choices_;
  std::map<std::pair<std::string, int>, OpenFace> faces_;
};

}  // namespace sys
