#include "bench/AllocationCount.h"

#include <atomic>
#include <cstddef>

// C-level allocations are counted here rather than in operator new, which another benchmark of this
// program already replaces; every operator new ends in malloc, and so do the C libraries.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void CountOne() {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" void* malloc(std::size_t size) {
    CountOne();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    CountOne();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    CountOne();
    return __libc_realloc(p, size);
}

void AllocationCount::SetCounting(bool on) {
    g_counting.store(on, std::memory_order_relaxed);
}

long AllocationCount::Total() {
    return g_allocations.load(std::memory_order_relaxed);
}
