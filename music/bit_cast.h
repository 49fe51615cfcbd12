// bitCast: std::bit_cast, or the compiler's own built-in cast where the standard library lacks it.
#pragma once

#include <bit>

template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}
