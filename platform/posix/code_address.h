// Code addresses as the event log and the crash report show them: the program's own code as an
// offset into its image above 0x00400000, other code by the low 32 bits of its address.
#pragma once

#include <cstdint>

namespace posix {

std::uint32_t imageAddress(const void* address);
std::uint32_t imageAddress(std::uintptr_t address);

}  // namespace posix
