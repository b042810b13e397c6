// DeskClock under locales whose time pictures name their composites over and over, compiled with
// localedef into a private folder and found through LOCPATH: the start-up expands each composite
// once, and a picture too long to mean a time format gives no items, so the defaults follow.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "Locale.h"
#include "LocalePosix.h"
#include "ProgramHarness.h"
#include "Unit1.h"

namespace {

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A locale source's string: every character as <Uxxxx>, so nothing in it needs escaping.
std::string SourceString(std::string_view text) {
  std::string out = "\"";
  char code[16];
  for (const char c : text) {
    std::snprintf(code, sizeof code, "<U%04X>", static_cast<unsigned char>(c));
    out += code;
  }
  return out + "\"";
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DeskClockLocalePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "deskclock-locale-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Compiles a locale of these time pictures (in ASCII, which localedef builds at once) into the
  // private folder; false when localedef is not there.
  bool Compile(const std::string& name, std::string_view timeFormat,
               std::string_view timeFormatAmPm) {
    const std::filesystem::path source = dir_ / (name + ".src");
    std::ofstream(source) << "LC_TIME\n"
                          << "abday \"Sun\";\"Mon\";\"Tue\";\"Wed\";\"Thu\";\"Fri\";\"Sat\"\n"
                          << "day \"Sunday\";\"Monday\";\"Tuesday\";\"Wednesday\";\"Thursday\";"
                             "\"Friday\";\"Saturday\"\n"
                          << "abmon \"Jan\";\"Feb\";\"Mar\";\"Apr\";\"May\";\"Jun\";\"Jul\";"
                             "\"Aug\";\"Sep\";\"Oct\";\"Nov\";\"Dec\"\n"
                          << "mon \"January\";\"February\";\"March\";\"April\";\"May\";\"June\";"
                             "\"July\";\"August\";\"September\";\"October\";\"November\";"
                             "\"December\"\n"
                          << "am_pm \"AM\";\"PM\"\n"
                          << "d_t_fmt \"%a %d %b %Y %r %Z\"\n"
                          << "d_fmt \"%m/%d/%Y\"\n"
                          << "t_fmt " << SourceString(timeFormat) << "\n"
                          << "t_fmt_ampm " << SourceString(timeFormatAmPm) << "\n"
                          << "END LC_TIME\n";
    // localedef warns of the categories the source leaves out and, told to go on, writes them.
    const std::string command = "localedef -c -i '" + source.string() + "' -f ANSI_X3.4-1968 '" +
                                (dir_ / name).string() + "' >/dev/null 2>&1";
    (void)std::system(command.c_str());
    return std::filesystem::exists(dir_ / name / "LC_TIME");
  }

  // Starts DeskClock at 10:00:00 under the locale `name` of the private folder; the label's text.
  std::string StartUnder(const std::string& name) {
    ScopedVariable path("LOCPATH", dir_.string());
    ScopedVariable all("LC_ALL", name);
    h.Host().SetLocalTime({2026, 3, 2, 1, 10, 0, 0, 0});
    EXPECT_TRUE(h.Start(Form1));
    h.Show();
    EXPECT_TRUE(h.Host().MessageBoxes().empty());
    return Form1 ? Form1->Label1->Caption() : "";
  }

  std::filesystem::path dir_;
  testing_support::ProgramHarness h;
};

TEST_F(DeskClockLocalePicture, ATimeFormatNamingItself24TimesIsExpandedOnce) {
  const std::string timeFormat = Repeat("%X", 24);
  if (!Compile("xx_XX", timeFormat, "%I:%M:%S %p")) GTEST_SKIP() << "localedef is not installed";
  {
    ScopedVariable path("LOCPATH", dir_.string());
    const sys::PosixTimeData data = sys::ReadPosixTimeData("xx_XX");
    ASSERT_EQ(data.timeFormat, timeFormat) << "the compiled locale is the one read";
    EXPECT_EQ(sys::ExpandTimeFormat(data.timeFormat, data).value_or("").size(), 24u * 48u);
  }
  // No hour in the picture: the designators come from the locale and the rest are the defaults.
  EXPECT_EQ(StartUnder("xx_XX"), "10:00:00 AM");
}

TEST_F(DeskClockLocalePicture, APicturePastTheBoundGivesNoItemsAndTheDefaultsFollow) {
  // 28 mentions of %r, each 28 of %T: 6272 bytes once expanded.
  if (!Compile("xx_YY", Repeat("%r", 28), Repeat("%T", 28)))
    GTEST_SKIP() << "localedef is not installed";
  EXPECT_EQ(StartUnder("xx_YY"), "10:00:00 AM");
}

}  // namespace
