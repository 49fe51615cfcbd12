// Handles of the emulated ports' threads, windows and events: the index of a table entry plus one,
// so that no handle is null.
#pragma once

#include <cstddef>
#include <cstdint>

namespace emulation {

template <typename Handle>
Handle handleFromIndex(std::size_t index) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(index + 1));
}

template <typename Handle>
std::size_t indexFromHandle(Handle handle) {
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(handle)) - 1;
}

}  // namespace emulation
