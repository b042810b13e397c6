// A form description read into a window on the headless host as a program's start-up reads its
// own, then shown, worked by a user and closed.
//
// The input is the description, optionally followed by a NUL byte and the user's actions: each
// choice the user makes takes the next bytes (see RandomUser.h). A description that cannot be
// read ends at the start-up error box, as a program's would; that is no fault. Anything else the
// sanitizers or libFuzzer notice is, and so is a loop that never settles.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FormParser.h"
#include "FormReader.h"
#include "Forms.h"
#include "HeadlessHost.h"
#include "RandomUser.h"
#include "Startup.h"
#include "WindowSystem.h"

namespace {

// Named as the programs' windows, so that their descriptions read as they are. The handlers the
// programs have bind and do nothing; any other method name is the reader's error.
class TForm1 : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TForm1"; }
  TNotifyEvent MethodAddress(const std::string& name) override {
    for (const char* known :
         {"FormCreate", "Timer1Timer", "SpinButton1UpClick", "SpinButton1DownClick"})
      if (name == known) return [](TObject*) {};
    return nullptr;
  }
};

// The most actions and virtual time one input gets, so that each run stays short.
constexpr int kMaxActions = 200;
constexpr int kMaxVirtualMs = 5000;

// Handles everything waiting, as the loop would, without moving the clock.
void Settle(sys::HeadlessHost& host) {
  for (int guard = 0; guard < 100000; ++guard) {
    if (Application->Terminated()) return;
    Application->ProcessMessages();
    if (!host.HasPendingInput()) {
      Application->ProcessMessages();
      if (!host.HasPendingInput()) return;
    }
  }
  std::fputs("the message loop did not settle\n", stderr);
  std::abort();
}

void LetTimePass(sys::HeadlessHost& host, int ms) {
  for (int i = 0; i < ms && !Application->Terminated(); ++i) {
    host.Advance(1);
    Settle(host);
  }
}

void Work(sys::HeadlessHost& host, FuzzedDataProvider& actions) {
  auto pick = [&actions](int lo, int hi) { return actions.ConsumeIntegralInRange(lo, hi); };
  testing_support::RandomUser user(host, pick);
  int timeLeft = kMaxVirtualMs;
  for (int i = 0; i < kMaxActions && actions.remaining_bytes() > 0; ++i) {
    const int wait = user.Act();
    Settle(host);
    if (Application->Terminated()) return;
    const int ms = wait < timeLeft ? wait : timeLeft;
    timeLeft -= ms;
    LetTimePass(host, ms);
    if (Application->Terminated()) return;
  }
}

// Integers at the edges that sizes and positions meet: libFuzzer's own mutations reach them
// only by luck in a text.
constexpr const char* kEdgeIntegers[] = {
    "0",     "-1",         "1",          "2",           "8",          "34",    "255",
    "256",   "32767",      "65535",      "-32768",      "16384",      "40000", "-40000",
    "65536", "1073741824", "2147483647", "-2147483647", "-2147483648"};

// Where the integers of a description are: runs of digits not inside a name, with their "-".
std::vector<std::pair<std::size_t, std::size_t>> IntegerSpans(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  const auto digit = [&text](std::size_t i) {
    return std::isdigit(static_cast<unsigned char>(text[i])) != 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!digit(i)) continue;
    const bool inName =
        i > 0 && (std::isalpha(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
    const std::size_t start = i > 0 && text[i - 1] == '-' ? i - 1 : i;
    while (i < text.size() && digit(i)) ++i;
    if (!inName) spans.emplace_back(start, i - start);
  }
  return spans;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// One mutation in four puts an edge integer, or any 32-bit one, in place of an integer of the
// description; the others are libFuzzer's own. CLASSIC_FUZZ_NO_EDGE_INTEGERS=1 leaves them all to
// libFuzzer.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  static const bool edges = [] {
    const char* off = std::getenv("CLASSIC_FUZZ_NO_EDGE_INTEGERS");
    return !off || std::string_view(off) != "1";
  }();
  std::mt19937 random(seed);
  if (!edges || random() % 4 != 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::string text(reinterpret_cast<const char*>(data), size);
  const auto spans = IntegerSpans(std::string_view(text).substr(0, text.find('\0')));
  if (spans.empty()) return LLVMFuzzerMutate(data, size, maxSize);
  const auto [at, length] = spans[random() % spans.size()];
  text.replace(at, length,
               random() % 4 == 0 ? std::to_string(static_cast<std::int32_t>(random()))
                                 : kEdgeIntegers[random() % std::size(kEdgeIntegers)]);
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::copy(text.begin(), text.end(), data);
  return text.size();
}

// fontconfig keeps parts of its configuration for the life of the process (as tests/lsan.supp
// says for the tests): built in, so that running a kept input needs no settings.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\0');
  const std::string description(input.substr(0, end));
  FuzzedDataProvider actions(data + (end == std::string_view::npos ? size : end + 1),
                             end == std::string_view::npos ? 0 : size - end - 1);

  auto owned = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
  sys::HeadlessHost& host = *owned;
  sys::WindowSystem::Initialize(std::move(owned));
  TForm1* form = nullptr;
  const bool started = shell::StartProgram([&] {
    Application->FormReader = [&description](TCustomForm& f) {
      shell::ReadForm(f, shell::ParseFormDescription(description, "fuzz.form"), "fuzz.form");
    };
    Application->CreateForm(form);
  });
  if (started) {
    Application->MainForm()->ShowWithStartupState();
    Settle(host);
    LetTimePass(host, 20);
    Work(host, actions);
    if (!Application->Terminated()) {
      host.CloseBox();
      Settle(host);
    }
  }
  // To see why an input went the way it did.
  if (std::getenv("CLASSIC_FUZZ_VERBOSE"))
    for (const sys::MessageBoxRecord& box : host.MessageBoxes())
      std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
  shell::FinishProgram();
  sys::WindowSystem::Shutdown();
  return 0;
}
