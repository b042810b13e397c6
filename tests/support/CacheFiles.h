#pragma once
// The font cache's files made to order: a glyph cache file taken apart into values a test can
// change and written again as the cache writes its files, and the files' bytes on disk.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GlyphCacheFile.h"

namespace testing_support {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file (whatever it was: a FIFO or a link too) with a regular file of `bytes`.
inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct GlyphFileParts {
  std::string renderer;
  std::vector<std::pair<sys::FaceIdentity, sys::FontDesign>> faces;
  std::vector<std::pair<sys::GlyphSetKey, sys::GlyphSet>> sets;

  // Every glyph of every set.
  template <typename Change>
  void ForEachGlyph(Change&& change) {
    for (auto& [key, glyphs] : sets)
      for (auto& [cp, glyph] : glyphs) change(key, cp, glyph);
  }
};

// The parts of a whole file, whoever's renderer it names.
inline std::optional<GlyphFileParts> PartsOf(std::string_view bytes) {
  sys::GlyphFile file;
  std::string problem;
  if (sys::ReadGlyphFile(
          bytes, [](const std::string&) { return true; }, file, problem) !=
      sys::GlyphFileCheck::Whole)
    return std::nullopt;
  GlyphFileParts parts;
  parts.renderer = file.renderer;
  parts.faces = file.faces;
  for (const sys::GlyphFile::Set& set : file.sets)
    parts.sets.emplace_back(set.key, sys::ReadGlyphs(set));
  return parts;
}

inline std::string BytesOf(const GlyphFileParts& parts) {
  sys::GlyphFileWriter out(parts.renderer);
  for (const auto& [face, design] : parts.faces) out.Face(face, design);
  for (const auto& [key, glyphs] : parts.sets)
    out.Add(sys::GlyphFileWriter::SetRecord(key, glyphs));
  return out.Finish();
}

// Whether the file is a whole glyph cache file.
inline bool WholeGlyphFile(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) return false;
  return PartsOf(FileBytes(path)).has_value();
}

}  // namespace testing_support
