/*
 * Hands Form1 to shell::RunProgram, whose result becomes the exit status.
 */
#include "Startup.h"
#include "Unit1.h"

int main() {
  return shell::RunProgram(Form1);
}
