/*
 * Gives the heap's free pages back on glibc; elsewhere it does nothing.
 */
#include "platform/core/SystemMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void SystemMemory::ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
