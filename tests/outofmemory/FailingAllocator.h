#pragma once
// This test executable's operator new, which a test can make run out of memory at a chosen point:
// after `allowed` more allocations every one fails (std::bad_alloc, or null for the nothrow
// forms), as in a process whose address space is used up, until allocations are allowed again.
// Memory freed meanwhile does not help, as it does not when the limit is the address space.
namespace testing_support {

void FailAllocationsAfter(long allowed);
// Ends the failing; returns how many allocations failed since FailAllocationsAfter.
long AllowAllocations();
// Allocations made since the last FailAllocationsAfter or AllowAllocations, failed ones included.
long AllocationsCounted();

}  // namespace testing_support
