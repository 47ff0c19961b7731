#pragma once
// Replaces the global operator new of a test program so that a test can make
// the n-th allocation from now fail with std::bad_alloc. Include it in exactly
// one source file of a test program: it defines the replacement.

#include <cstddef>
#include <cstdlib>
#include <new>

// The replacement pairs malloc with free throughout.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace failing_allocator {
// Allocations left before the one that fails; -1 when none is to fail.
inline long allocationsBeforeFailure = -1;
inline bool allocationFailed = false;
} // namespace failing_allocator

void* operator new(std::size_t size)
{
    using namespace failing_allocator;
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        allocationFailed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
