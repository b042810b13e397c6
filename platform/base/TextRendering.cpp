/*
 * Holds the program's one set of text settings and a counter that rises only when a differing set
 * replaces it.
 */
#include "TextRendering.h"

namespace sys {
namespace {

TextRendering g_settings;
unsigned g_generation = 0;

}  // namespace

const TextRendering& CurrentTextRendering() {
  return g_settings;
}

bool SetTextRendering(const TextRendering& settings) {
  if (settings == g_settings) return false;
  g_settings = settings;
  ++g_generation;
  return true;
}

unsigned TextRenderingGeneration() {
  return g_generation;
}

}  // namespace sys
