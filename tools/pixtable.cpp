// Build-time tool: turns a pixel table (see PixTableFormat.h) into a .bmp or a .ico.
//
//   pixtable <table.txt> <out.bmp|out.ico>
//
// The output is written whole or not at all, so a failed build leaves no half picture behind.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "PixTableFormat.h"

namespace {

bool EndsWith(std::string s, const std::string& suffix) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pixtable <table.txt> <out.bmp|out.ico>\n";
    return 2;
  }
  std::string tablePath = argv[1];
  std::string outPath = argv[2];
  bool icon = EndsWith(outPath, ".ico");
  if (!icon && !EndsWith(outPath, ".bmp")) {
    std::cerr << "pixtable: " << outPath << ": the output must end in .bmp or .ico\n";
    return 2;
  }
  std::ifstream in(tablePath, std::ios::binary);
  if (!in) {
    std::cerr << tablePath << ": cannot open\n";
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    pixtable::PixTable table = pixtable::ParsePixTable(text, tablePath);
    std::vector<unsigned char> bytes;
    try {
      bytes = icon ? pixtable::EncodeIco(table) : pixtable::EncodeBmp(table);
    } catch (const pixtable::PixTableError& e) {
      throw pixtable::PixTableError(tablePath + ": " + e.what());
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
