/*
 * Routes the global operator new and delete forms defined here through malloc and free, with one
 * shared gate that counts each request and decides whether to refuse it.
 */
#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// One thread runs the tests; plain counters serve.
bool g_failing = false;
long g_allowed = 0;
long g_failed = 0;
long g_counted = 0;

void* Allocate(std::size_t size) noexcept {
  ++g_counted;
  // The allowance is spent only while failing is on. With g_allowed at 2, successive requests see
  // 2, 1 and 0, so the third is the first refused.
  if (g_failing && g_allowed-- <= 0) {
    ++g_failed;
    return nullptr;
  }
  // malloc(0) may return null, which AllocateOrThrow would take for exhaustion.
  return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace testing_support {

void FailAllocationsAfter(long allowed) {
  g_allowed = allowed;
  g_failed = 0;
  g_counted = 0;
  g_failing = true;
}

long AllowAllocations() {
  g_failing = false;
  g_counted = 0;
  // Not reset here, so a repeated call gives the same number until failing is armed again.
  return g_failed;
}

long AllocationsCounted() {
  return g_counted;
}

}  // namespace testing_support

void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
// Runs when a constructor throws after the nothrow new has succeeded.
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
