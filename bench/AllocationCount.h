#pragma once

// Heap allocations made by the whole program (every malloc, calloc and realloc, which every operator
// new ends in), counted only while counting is on.
namespace AllocationCount {
void SetCounting(bool on);
long Total();
}  // namespace AllocationCount
