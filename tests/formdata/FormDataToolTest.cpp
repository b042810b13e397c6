// The build's form compiler: a description the parser refuses stops the build step with the
// parser's message at the file as given, and leaves no source behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FormDataTool : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each gets a folder of its own. mkdtemp
  // writes the final name over the X's in place, which is why it needs a writable string.
  FormDataTool() {
    std::string pattern = (fs::temp_directory_path() / "formdata-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~FormDataTool() override { fs::remove_all(dir_); }

  struct Result {
    // Stays -1 when the command did not end by a normal exit, so it cannot be mistaken for the
    // tool's own 1.
    int exitCode = -1;
    std::string err;
  };

  // Runs the tool through the shell and waits for it, so the error file is complete when it is
  // read. The quotes keep paths with spaces in one piece.
  Result Run(const std::string& input, const std::string& output) {
    const std::string errFile = dir_ + "/err.txt";
    const std::string command =
        std::string(FORMDATA_TOOL) + " '" + input + "' '" + output + "' TFORM1 2>'" + errFile + "'";
    const int status = std::system(command.c_str());
    Result r;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    std::ifstream in(errFile);
    std::ostringstream text;
    text << in.rdbuf();
    r.err = text.str();
    return r;
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string dir_;
};

TEST_F(FormDataTool, ABrokenDescriptionFailsWithTheParsersMessageAndWritesNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"Form1: TForm1 {\n  Width = 10 20\n}\n", "Syntax error"},
      {"Form1: TForm1 {\n  Caption = \"open\n}\n", "Invalid string constant"},
      {"Form1: TForm1 {\n  Width = 99999999999\n}\n", "Invalid integer value"},
      {"Form1: TForm1 {\n  Label1: TLabel {\n", "Unexpected end of file"},
      {"Form1 TForm1 {}\n", "':' expected"},
  };
  // Matched to `cases` by index, so the two lists must keep the same order and length. Columns
  // count from 1: in "  Width = 10 20" the stray 20 begins at column 14, and the unclosed string
  // in the second case is placed at its opening quote, column 13.
  const std::string places[] = {"line 2, column 14", "line 2, column 13", "line 2, column 11",
                                "line 3, column 1", "line 1, column 7"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    const std::string input = Write("Unit1.form", cases[i].text);
    const std::string output = dir_ + "/out.cpp";
    const Result r = Run(input, output);
    EXPECT_EQ(r.exitCode, 1);
    // The whole error output is compared, so an extra line would fail too.
    EXPECT_EQ(r.err, "formdata: " + std::string(cases[i].message) + " in " + input + " at " +
                         places[i] + "\n");
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST_F(FormDataTool, AMissingDescriptionIsNamed) {
  const Result r = Run(dir_ + "/none.form", dir_ + "/out.cpp");
  EXPECT_EQ(r.exitCode, 1);
  // `rfind` with position 0 matches only at the start; what follows the colon is left open.
  EXPECT_EQ(r.err.rfind("formdata: cannot read " + dir_ + "/none.form: ", 0), 0u) << r.err;
}

}  // namespace
