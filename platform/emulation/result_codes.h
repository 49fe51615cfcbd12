// The DirectX result codes the emulated devices answer with, by name.
#pragma once

#include <cstdint>

#include "platform/result.h"

namespace emulation::code {
inline constexpr platform::Result invalidParams = 0x80070057;         // E_INVALIDARG
inline constexpr platform::Result outOfMemory = 0x8007000E;           // E_OUTOFMEMORY
inline constexpr platform::Result unsupported = 0x80004001;           // DDERR_UNSUPPORTED
inline constexpr platform::Result noDirectDrawHardware = 0x88760233;  // DDERR_NODIRECTDRAWHW
inline constexpr platform::Result exclusiveModeAlreadySet = 0x88760245;
inline constexpr platform::Result primaryExists = 0x88760234;  // DDERR_PRIMARYSURFACEALREADYEXISTS
inline constexpr platform::Result cantPageLock = 0x88760280;
inline constexpr platform::Result notPageLocked = 0x887602D0;
inline constexpr platform::Result noExclusiveMode = 0x887600E1;
inline constexpr platform::Result surfaceLost = 0x887601C2;
inline constexpr platform::Result surfaceBusy = 0x887601AE;
inline constexpr platform::Result wrongMode = 0x8876024B;
inline constexpr platform::Result oldDirectInputVersion = 0x8007047E;
inline constexpr platform::Result deviceNotRegistered = 0x80040154;  // REGDB_E_CLASSNOTREG
inline constexpr platform::Result inputLost = 0x8007001E;
inline constexpr platform::Result notAcquired = 0x8007000C;
inline constexpr platform::Result otherAppHasPriority = 0x80070005;  // E_ACCESSDENIED
inline constexpr platform::Result noSoundDriver = 0x88780078;
inline constexpr platform::Result soundAllocated = 0x8878000A;
inline constexpr platform::Result soundInvalidCall = 0x88780032;
inline constexpr platform::Result badFormat = 0x88780064;
inline constexpr platform::Result bufferLost = 0x88780096;
inline constexpr std::uint32_t accessViolation = 0xC0000005;  // an exception code
}  // namespace emulation::code
