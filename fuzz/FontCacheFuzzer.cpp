// The font cache on any bytes, then used: the bytes are a program's glyph cache file (or its face
// matches, when they begin as those do), a font engine starts on them, and the fonts of the five
// programs' windows measure, lay out and draw a line of text with what it read. Nothing may
// crash, overflow or leak, and the file the engine leaves behind must be whole.
//
// A seed is a real cache, made on some machine: its renderer, its faces' sizes, times and inodes
// and its font folders' times are this machine's only where it was made. So that the values
// after them are read and used here too, those stamps are put back as this machine has them and
// the checksum made again, in seven inputs of eight; the eighth is taken as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ContentHash.h"
#include "DrawText.h"
#include "FaceMatchCache.h"
#include "Font.h"
#include "FontEngine.h"
#include "GlyphCacheFile.h"
#include "Painter.h"
#include "Surface.h"
#include "TextFormat.h"
#include "TextLayout.h"
#include "TextStart.h"

namespace {

namespace fs = std::filesystem;

// The first line of each file (GlyphCacheFile.cpp, FaceMatchCache.cpp).
constexpr std::string_view kGlyphMagic = "classicdesk glyphs 2\n";
constexpr std::string_view kMatchesHeader = "classicdesk face matches 3\n";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, std::string_view bytes) {
  std::error_code ignored;
  fs::remove(path, ignored);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  chmod(path.c_str(), 0600);
}

// This machine's cache, made once by a start without one.
struct Machine {
  fs::path root;
  fs::path glyphs;
  fs::path matches;
  std::string realGlyphs;
  std::string realMatches;
  std::string renderer;
  std::vector<sys::FaceIdentity> faces;
  std::string folderLines;  // the face matches' stamps of the font folders and fontconfig's cache
};

Machine* g_machine = nullptr;

void RemoveRoot() {
  if (g_machine) {
    std::error_code ignored;
    fs::remove_all(g_machine->root, ignored);
  }
}

template <typename T>
void Overwrite(std::string& bytes, std::size_t at, T value) {
  if (at + sizeof value <= bytes.size()) std::memcpy(bytes.data() + at, &value, sizeof value);
}

// This machine's renderer and face stamps in a glyph file, and its checksum again.
std::string MendGlyphs(std::string bytes, const Machine& m) {
  if (bytes.compare(0, kGlyphMagic.size(), kGlyphMagic) != 0) return bytes;
  const std::size_t at = kGlyphMagic.size();
  std::uint32_t size = 0;
  if (bytes.size() < at + sizeof size) return bytes;
  std::memcpy(&size, bytes.data() + at, sizeof size);
  if (bytes.size() - at - sizeof size >= size) {
    bytes.replace(at + sizeof size, size, m.renderer);
    Overwrite(bytes, at, static_cast<std::uint32_t>(m.renderer.size()));
  }
  // Wherever a face's file is named (length, then the path): index, then size, times, inode and
  // device follow.
  for (const sys::FaceIdentity& face : m.faces) {
    std::string needle(sizeof(std::uint32_t), '\0');
    const auto length = static_cast<std::uint32_t>(face.file.size());
    std::memcpy(needle.data(), &length, sizeof length);
    needle += face.file;
    for (std::size_t found = bytes.find(needle); found != std::string::npos;
         found = bytes.find(needle, found + 1)) {
      std::size_t v = found + needle.size() + sizeof(std::int32_t);
      Overwrite(bytes, v, face.size);
      Overwrite(bytes, v += 8, face.seconds);
      Overwrite(bytes, v += 8, face.nanoseconds);
      Overwrite(bytes, v += 8, face.inode);
      Overwrite(bytes, v += 8, face.device);
    }
  }
  constexpr std::size_t kSeal = sizeof(std::uint64_t);
  if (bytes.size() >= at + kSeal)
    Overwrite(bytes, bytes.size() - kSeal,
              sys::ContentHash(std::string_view(bytes).substr(0, bytes.size() - kSeal)));
  return bytes;
}

bool IsStamp(const std::string& line) {
  for (const char* tag : {"root\t", "folder\t", "fccache\t"})
    if (line.rfind(tag, 0) == 0) return true;
  return false;
}

// This machine's folder stamps in face matches, and their check again.
std::string MendMatches(const std::string& text, const Machine& m) {
  std::istringstream in(text.substr(kMatchesHeader.size()));
  std::string lines = m.folderLines;
  for (std::string line; std::getline(in, line);) {
    if (IsStamp(line) || line.rfind("check\t", 0) == 0) continue;
    lines += line;
    if (!in.eof()) lines += '\n';
  }
  return sys::FaceMatchesText(lines);
}

// The fonts measure, lay out and draw with what the engine read.
void UseFonts(sys::FontEngine& engine) {
  sys::Surface surface(400, 200, 0xFFFFFF);
  sys::Painter painter(surface);
  const std::string text(testing_support::kStartText);
  for (const sys::FontSpec& spec : testing_support::ProgramFonts()) {
    const sys::Font font(spec, engine);
    font.TextExtent(text);
    font.InkBox(0, font.Metrics().ascent, U'g');
    for (unsigned format : {sys::DT_SINGLELINE | sys::DT_VCENTER | sys::DT_CENTER,
                            sys::DT_WORDBREAK | sys::DT_EXPANDTABS, sys::DT_CALCRECT}) {
      sys::Rect rect{-10, 20, 150, 190};
      sys::DrawTextA(painter, font, 0x102080, text + "\tx\n&y", rect, format);
    }
    sys::LayoutText(font, text, sys::DT_WORDBREAK, 60);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Machine m;
  const char* shm = "/dev/shm";
  std::string pattern =
      std::string(access(shm, W_OK) == 0 ? shm : fs::temp_directory_path().c_str()) +
      "/font-cache-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  m.root = pattern;
  const fs::path folder = m.root / "classicdesk";
  fs::create_directory(folder);
  chmod(folder.c_str(), 0700);
  m.glyphs = folder / "glyphs-fuzz";
  m.matches = folder / "face-matches";
  g_machine = &m;
  std::atexit(RemoveRoot);
  testing_support::StartText({m.matches.string(), m.glyphs.string()});
  m.realGlyphs = Slurp(m.glyphs);
  m.realMatches = Slurp(m.matches);
  sys::GlyphFile file;
  std::string problem;
  if (sys::ReadGlyphFile(
          m.realGlyphs, [](const std::string&) { return true; }, file, problem) !=
      sys::GlyphFileCheck::Whole)
    std::abort();
  m.renderer = file.renderer;
  for (const auto& [face, design] : file.faces) m.faces.push_back(face);
  std::istringstream in(m.realMatches);
  for (std::string line; std::getline(in, line);)
    if (IsStamp(line)) m.folderLines += line + '\n';
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Machine& m = *g_machine;
  std::string input(reinterpret_cast<const char*>(data), size);
  const bool mend = size % 8 != 7;
  if (input.compare(0, kMatchesHeader.size(), kMatchesHeader) == 0) {
    Put(m.matches, mend ? MendMatches(input, m) : input);
    Put(m.glyphs, m.realGlyphs);
  } else {
    Put(m.glyphs, mend ? MendGlyphs(input, m) : input);
    Put(m.matches, m.realMatches);
  }
  {
    sys::FontEngine engine({m.matches.string(), m.glyphs.string()});
    UseFonts(engine);
  }
  // Whatever was read, what is left behind is whole: the input as it was, or rebuilt.
  sys::GlyphFile file;
  std::string problem;
  const std::string left = Slurp(m.glyphs);
  if (sys::ReadGlyphFile(
          left, [](const std::string&) { return true; }, file, problem) !=
      sys::GlyphFileCheck::Whole)
    std::abort();
  return 0;
}
