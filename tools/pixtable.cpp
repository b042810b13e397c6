// Build-time tool: turns a pixel table (see PixTableFormat.h) into a .bmp or a .ico.
//
//   pixtable <table.txt> <out.bmp>
//   pixtable <table.txt>... <out.ico>      one image per table: the sizes of one icon
//
// The output is written whole or not at all, so a failed build leaves no half picture behind.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "PixTableFormat.h"

namespace {

bool EndsWith(std::string s, const std::string& suffix) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

pixtable::PixTable ReadTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw pixtable::PixTableError(path + ": cannot open");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return pixtable::ParsePixTable(text, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pixtable <table.txt> <out.bmp> | pixtable <table.txt>... <out.ico>\n";
    return 2;
  }
  const std::vector<std::string> tablePaths(argv + 1, argv + argc - 1);
  const std::string outPath = argv[argc - 1];
  const bool icon = EndsWith(outPath, ".ico");
  if (!icon && !EndsWith(outPath, ".bmp")) {
    std::cerr << "pixtable: " << outPath << ": the output must end in .bmp or .ico\n";
    return 2;
  }
  if (!icon && tablePaths.size() != 1) {
    std::cerr << "pixtable: " << outPath << ": a bitmap is drawn from one table\n";
    return 2;
  }
  try {
    std::vector<pixtable::PixTable> tables;
    for (const std::string& path : tablePaths) tables.push_back(ReadTable(path));
    std::vector<unsigned char> bytes;
    try {
      bytes = icon ? pixtable::EncodeIco(tables) : pixtable::EncodeBmp(tables.front());
    } catch (const pixtable::PixTableError& e) {
      std::string names;
      for (const std::string& path : tablePaths) names += (names.empty() ? "" : ", ") + path;
      throw pixtable::PixTableError(names + ": " + e.what());
    }
    std::string tmpPath = outPath + ".tmp";
    {
      std::ofstream out(tmpPath, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      if (!out) throw pixtable::PixTableError(outPath + ": cannot write");
    }
    std::filesystem::rename(tmpPath, outPath);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
