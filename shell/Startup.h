#pragma once
// The start-up sequence and the end of the process, the same for every program:
//   return shell::RunProgram(Form1);
#include <functional>

#include "Forms.h"

namespace shell {

// Sets up the window system (unless a test already did), the screen and application objects with
// the title and icon, then makes the forms. A failure while building is reported in the
// "Application Error" box; returns false then.
bool StartProgram(const std::function<void()>& createForms);
// Shows the main form and runs the loop until it ends; returns the process's exit code: 0, unless
// the host failed at a task of its own, or 1 when the main form could not be shown or the loop
// could not go on (reported as ReportApplicationError does).
int RunMessageLoop();
// Destroys the application with its forms, then the window system.
void FinishProgram();
// The "Application Error" text for a failure while the window is built.
std::string StartupErrorText(const std::exception& e);
// Shows that text in the "Application Error" box, for a failure the program cannot go on from;
// throws nothing. Without memory for the text, or for the box, the message still reaches
// standard error.
void ReportApplicationError(const std::exception& e) noexcept;

template <typename TMainForm>
int RunProgram(TMainForm*& form) {
  if (!StartProgram([&form] { Application->CreateForm(form); })) {
    FinishProgram();
    return 1;
  }
  const int code = RunMessageLoop();
  FinishProgram();
  return code;
}

}  // namespace shell
