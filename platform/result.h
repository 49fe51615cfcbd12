// Result codes of platform calls: the call's own 32-bit code, 0 for success.
#pragma once

#include <cstdint>

namespace platform {

using Result = std::uint32_t;

inline constexpr Result kOk = 0;

// Codes the game itself looks at; every other code is only logged.
inline constexpr Result kErrUnsupported = 0x80004001;  // the driver cannot do it (e.g. no scan line)
inline constexpr Result kErrWrongMode = 0x8876024B;    // the desktop's display mode has changed

}  // namespace platform
