#pragma once

// The process's memory as the system sees it.
class SystemMemory {
public:
    // Hands pages the allocator holds free back to the system. Large frees (a screen capture, a
    // scene's pictures) otherwise leave their pages resident inside the heap for the rest of the run.
    static void ReturnFreePages();
};
