// Counting the instructions this thread retires in user space, where the kernel allows it.
#pragma once

#include <cstdint>
#include <optional>

class InstructionCounter {
public:
    InstructionCounter();  // starts counting; available() is false where the kernel refuses
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool available() const { return descriptor_ >= 0; }
    // Instructions since the start, or nothing where counting is not available.
    std::optional<std::uint64_t> read() const;

private:
    int descriptor_ = -1;
};
