// Code addresses relative to the program's image.
#include "platform/posix/code_address.h"

extern "C" char __executable_start;  // the start of the program's image, from the linker
extern "C" char etext;               // the end of its code

namespace posix {

namespace {
constexpr std::uint32_t kImageBase = 0x00400000;
}

std::uint32_t imageAddress(std::uintptr_t address) {
    const auto start = reinterpret_cast<std::uintptr_t>(&__executable_start);
    const auto end = reinterpret_cast<std::uintptr_t>(&etext);
    if (address >= start && address < end) {
        return static_cast<std::uint32_t>(kImageBase + (address - start));
    }
    return static_cast<std::uint32_t>(address);
}

std::uint32_t imageAddress(const void* address) {
    return imageAddress(reinterpret_cast<std::uintptr_t>(address));
}

}  // namespace posix
