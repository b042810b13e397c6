#include "Startup.h"

#include <cstdio>
#include <string>

#ifndef CLASSIC_NO_ACCESSIBILITY
#include "AccessBridge.h"
#endif
#include "AppTitle.h"
#include "Environment.h"
#include "Exceptions.h"
#include "FormReader.h"
#include "Icon.h"
#include "MessageBox.h"
#include "Registration.h"
#include "Resources.h"
#include "SysUtils.h"
#include "WindowSystem.h"

namespace shell {
namespace {

bool g_ownsWindowSystem = false;

std::string ModuleName() {
  const std::string path = sys::GetModuleFileNameA();
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first frame shows no icon: it is decoded once that frame is out, and the windows take it
// then.
void LoadMainIconWhenIdle() {
  auto data = sys::FindResource("MAINICON");
  if (!data) return;  // the desktop's default icon then
  sys::WindowSystem::Get().RunWhenIdle([data = *data] {
    if (!Application) return;
    try {
      Application->SetIcon(sys::ReadIcoImages(data));
    } catch (const std::exception&) {
      // A broken icon is no reason not to go on: the default icon serves.
    }
  });
}

}  // namespace

std::string StartupErrorText(const std::exception& e) {
  const auto* ex = dynamic_cast<const Exception*>(&e);
  char address[32];
  std::snprintf(address, sizeof address, "%08lX",
                static_cast<unsigned long>(ex ? ex->Address() : 0));
  std::string message = e.what();
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return "Exception " + std::string(ex ? ex->ClassName() : "Exception") + " in module " +
         ModuleName() + " at " + address + ".\n" + message;
}

void ReportApplicationError(const std::exception& e) noexcept {
  try {
    const std::string text = StartupErrorText(e);
    if (sys::WindowSystem::IsInitialized()) {
      sys::MessageBoxA(nullptr, text, "Application Error", sys::MB_OK | sys::MB_ICONERROR);
    } else {
      std::fprintf(stderr, "Application Error: %s\n", text.c_str());
    }
  } catch (...) {
    // Out of memory for the text itself: the message as it stands, with nothing allocated.
    std::fprintf(stderr, "Application Error: %s\n", e.what());
  }
}

bool StartProgram(const std::function<void()>& createForms) {
  try {
    if (!sys::WindowSystem::IsInitialized()) {
      std::string error;
      if (!sys::WindowSystem::Initialize(error)) {
        std::fprintf(stderr, "%s: %s\n", DeriveTitle(sys::GetModuleFileNameA()).c_str(),
                     error.c_str());
        return false;
      }
      g_ownsWindowSystem = true;
    }
    RegisterStandardClasses();
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
    Application->SetTitle(DeriveTitle(sys::GetModuleFileNameA()));
    LoadMainIconWhenIdle();
    Application->FormReader = [](TCustomForm& f) { ReadFormFromResource(f); };
    // The time format comes from the user's locale, and is made anew, before anything else hears
    // of it, whenever the settings change.
    InitFormatSettings();
    Application->OnSettingsChange.insert(Application->OnSettingsChange.begin(),
                                         RebuildFormatSettings);
    Application->Initialize();
#ifndef CLASSIC_NO_ACCESSIBILITY
    atspi::StartBridge(CLASSIC_VERSION);
#endif
    createForms();
  } catch (const std::exception& e) {
    ReportApplicationError(e);
    return false;
  }
  return true;
}

int RunMessageLoop() {
  try {
    Application->Run();
  } catch (const std::exception& e) {
    // The main window could not be shown, or the loop could no longer take a message (what the
    // handlers throw the loop reports itself): the program cannot go on.
    ReportApplicationError(e);
    return 1;
  }
  return sys::WindowSystem::Get().TheHost().ExitCode();
}

void FinishProgram() {
#ifndef CLASSIC_NO_ACCESSIBILITY
  atspi::StopBridge();
#endif
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
  if (g_ownsWindowSystem && sys::WindowSystem::IsInitialized()) {
    // A desktop that went away ends the program as a logout does, with exit code 0; the user is
    // still told why the window vanished.
    try {
      const std::string lost = sys::WindowSystem::Get().TheHost().ConnectionLost();
      if (!lost.empty()) {
        std::fprintf(stderr, "%s: %s\n", DeriveTitle(sys::GetModuleFileNameA()).c_str(),
                     lost.c_str());
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
    }
    sys::WindowSystem::Shutdown();
    g_ownsWindowSystem = false;
  }
}

}  // namespace shell
