// TApplication: the message loop, the main form, help and the report of errors that escape a
// handler.
#include "Forms.h"

#include <cstdio>

#include "MessageBox.h"
#include "WindowSystem.h"

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  sys::CreateParams p;
  p.messageOnly = true;
  p.proc = [this](sys::Message& m) { AppWndProc(m); };
  handle_ = sys::CreateWindowEx(p);
  taskbarCreated_ = sys::RegisterWindowMessageA("TaskbarCreated");
}

TApplication::~TApplication() {
  DestroyComponents();
  if (handle_ && sys::WindowSystem::IsInitialized()) sys::DestroyWindow(handle_);
}

void TApplication::SetTitle(const std::string& t) {
  title_ = t;
  sys::WindowSystem::Get().SetApplicationTitle(t);
}

void TApplication::SetIcon(std::vector<sys::IconImage> icons) {
  sys::WindowSystem::Get().SetApplicationIcon(std::move(icons));
}

void TApplication::AppWndProc(sys::Message& m) {
  // The session's end ends the program at once: the loop stops after this message, and a modal
  // loop under way stops too, as the quit it comes with is posted.
  if (m.id == sys::WM_ENDSESSION && m.flag) terminated_ = true;
  if (m.id == sys::WM_WININICHANGE || (taskbarCreated_ && m.id == taskbarCreated_)) {
    for (auto& f : OnSettingsChange) f();
  }
  sys::DefWindowProcA(m);
}

void TApplication::BuildForm(TCustomForm* form) {
  if (FormReader) FormReader(*form);
  if (!mainForm_) {
    mainForm_ = form;
    form->HandleNeeded();
  }
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->ShowWithStartupState();
  while (!terminated_) HandleMessage();
}

bool TApplication::ProcessMessage(sys::Message& m) {
  if (m.id == sys::WM_QUIT) {
    terminated_ = true;
    return false;
  }
  if (m.id == sys::WM_KEYDOWN || m.id == sys::WM_SYSKEYDOWN || m.id == sys::WM_CHAR ||
      m.id == sys::WM_SYSCHAR) {
    if (TWinControl* c = TWinControl::FromHandle(m.window); c && c->PreProcessKey(m)) return true;
  }
  sys::TranslateMessage(m);
  sys::DispatchMessageA(m);
  return true;
}

bool TApplication::HandleMessage() {
  sys::Message m;
  // Taking the next message is the loop's own work, not a handler's: when that fails (no memory
  // to present the window or to read the input), it would fail again at once, turn after turn,
  // so the failure ends the loop and goes to its caller.
  if (!sys::GetMessageA(m)) {
    terminated_ = true;
    return false;
  }
  DispatchMessage(m);
  return !terminated_;
}

void TApplication::DispatchMessage(sys::Message& m) {
  try {
    ProcessMessage(m);
  } catch (const std::exception& e) {
    HandleException(e);
  }
}

bool TApplication::HelpContext(int context) {
  if (OnHelp) return OnHelp(context);
  MessageBox("No help is available for topic " + std::to_string(context) + ".", title_,
             sys::MB_OK | sys::MB_ICONINFORMATION);
  return false;
}

void TApplication::ProcessMessages() {
  sys::Message m;
  // As in HandleMessage, a failure to take a message goes to the caller.
  while (sys::PeekMessageA(m)) {
    try {
      if (!ProcessMessage(m)) return;
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
}

void TApplication::Terminate() {
  sys::PostQuitMessage(0);
}

void TApplication::HandleException(const std::exception& e) noexcept {
  if (dynamic_cast<const EAbort*>(&e)) return;
  ShowException(e);
}

void TApplication::ShowException(const std::exception& e) noexcept {
  try {
    std::string text = e.what();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    for (const ShownError* shown = shownErrors_; shown; shown = shown->outer)
      if (shown->text == text) return;
    const ShownError mine{text, shownErrors_};
    shownErrors_ = &mine;
    struct Unlink {
      const ShownError*& list;
      ~Unlink() { list = list->outer; }
    } unlink{shownErrors_};
    MessageBox(text, title_, sys::MB_OK | sys::MB_ICONERROR);
  } catch (...) {
    // No memory for the text: the message as it stands goes to standard error, where the box
    // would have put it too, with nothing allocated on the way.
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), e.what());
  }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return sys::MessageBoxA(sys::GetActiveWindow(), text, caption, flags);
}
