#pragma once
// Counts of candidates that stop at the largest 64-bit number instead of
// wrapping around: a long input can have more candidates than that, and a
// count that wrapped would read as a small one.

#include <cstdint>
#include <limits>

namespace qm {

inline constexpr uint64_t kCountMax = std::numeric_limits<uint64_t>::max();

inline uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > kCountMax - b ? kCountMax : a + b; }

inline uint64_t SaturatingMultiply(uint64_t a, uint64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return a > kCountMax / b ? kCountMax : a * b;
}

} // namespace qm
