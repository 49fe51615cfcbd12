// The crash text for the terminal, with its own hexadecimal formatting.
#include "platform/posix/crash_text.h"

#include <cstdint>

namespace posix {

namespace {

class TextOut {
public:
    // capacity > 0
    TextOut(char* buffer, std::size_t capacity) : buffer_(buffer), limit_(capacity - 1) {}

    void text(const char* characters) {
        for (const char* c = characters; *c != '\0'; ++c) {
            put(*c);
        }
    }
    // Upper-case hexadecimal, at least minimumDigits digits (zeros in front).
    void hex(std::uint32_t value, int minimumDigits) {
        char digits[8];
        int count = 0;
        do {
            digits[count++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        for (int pad = count; pad < minimumDigits; ++pad) {
            put('0');
        }
        while (count > 0) {
            put(digits[--count]);
        }
    }
    std::size_t finish() {
        buffer_[length_] = '\0';
        return length_;
    }

private:
    void put(char c) {
        if (length_ < limit_) {
            buffer_[length_++] = c;
        }
    }

    char* buffer_;
    std::size_t limit_;
    std::size_t length_ = 0;
};

}  // namespace

std::size_t formatTerminalCrashText(char* buffer, std::size_t capacity, const platform::CrashContext& context) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    TextOut out(buffer, capacity);
    out.text("test:\nexecution failure #");
    out.hex(context.code, 1);
    out.text(" at ");
    out.hex(context.address != 0 ? context.address : context.esp, 8);
    const struct {
        const char* label;
        std::uint32_t value;
    } registers[] = {
        {":\neax=", context.eax}, {"  ecx=", context.ecx}, {"  edx=", context.edx}, {"  ebx=", context.ebx},
        {"\nesp=", context.esp},  {"  ebp=", context.ebp}, {"  esi=", context.esi}, {"  edi=", context.edi},
    };
    for (const auto& entry : registers) {
        out.text(entry.label);
        out.hex(entry.value, 8);
    }
    out.text("\n\n");
    return out.finish();
}

}  // namespace posix
