// The wsprintf-rule formatter.
#include "core/wsprintf_format.h"

#include <cstdint>
#include <cstring>

namespace {

// Appends characters to a bounded buffer, dropping what does not fit.
class Output {
public:
    Output(char* buffer, std::size_t capacity)
        : buffer_(buffer), capacity_(capacity), limit_(capacity == 0 ? 0 : capacity - 1) {}

    void put(char c) {
        if (length_ < limit_) {
            buffer_[length_++] = c;
        }
    }
    void put(const char* text, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            put(text[i]);
        }
    }
    void repeat(char c, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            put(c);
        }
    }
    std::size_t finish() {
        if (buffer_ != nullptr && capacity_ > 0) {
            buffer_[length_] = '\0';
        }
        return length_;
    }

private:
    char* buffer_;
    std::size_t capacity_;
    std::size_t limit_;
    std::size_t length_ = 0;
};

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    bool prefix = false;
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
};

// Writes body (with an optional sign or 0x prefix before it) padded to the conversion's width.
void emitField(Output& out, const Conversion& conversion, const char* lead, std::size_t leadLength, const char* body,
               std::size_t bodyLength, std::size_t minimumDigits) {
    const std::size_t digits = bodyLength < minimumDigits ? minimumDigits : bodyLength;
    // The 0x prefix does not count toward the width; a minus sign does.
    const bool leadCounts = leadLength == 1;
    const std::size_t used = digits + (leadCounts ? leadLength : 0);
    const std::size_t padding = conversion.width > used ? conversion.width - used : 0;
    if (!conversion.leftAlign && !conversion.zeroPad) {
        out.repeat(' ', padding);
    }
    out.put(lead, leadLength);
    if (!conversion.leftAlign && conversion.zeroPad) {
        out.repeat('0', padding);
    }
    out.repeat('0', digits - bodyLength);
    out.put(body, bodyLength);
    if (conversion.leftAlign) {
        out.repeat(' ', padding);
    }
}

std::size_t toDigits(std::uint32_t value, unsigned base, bool upper, char (&digits)[16]) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[16];
    std::size_t count = 0;
    do {
        reversed[count++] = alphabet[value % base];
        value /= base;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i) {
        digits[i] = reversed[count - 1 - i];
    }
    return count;
}

}  // namespace

std::size_t formatWsprintf(char* buffer, std::size_t capacity, const char* format, std::va_list arguments) {
    Output out(buffer, capacity);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        const char* start = p++;
        Conversion conversion;
        for (;; ++p) {
            if (*p == '-') {
                conversion.leftAlign = true;
            } else if (*p == '0') {
                conversion.zeroPad = true;
            } else if (*p == '#') {
                conversion.prefix = true;
            } else {
                break;
            }
        }
        while (*p >= '0' && *p <= '9') {
            conversion.width = conversion.width * 10 + static_cast<std::size_t>(*p++ - '0');
        }
        if (*p == '.') {
            conversion.hasPrecision = true;
            ++p;
            while (*p >= '0' && *p <= '9') {
                conversion.precision = conversion.precision * 10 + static_cast<std::size_t>(*p++ - '0');
            }
        }
        bool isLong = false;
        if (*p == 'l' || *p == 'h') {
            isLong = *p == 'l';
            ++p;
        }
        const auto takeInteger = [&]() -> std::uint32_t {
            return isLong ? static_cast<std::uint32_t>(va_arg(arguments, unsigned long))
                          : static_cast<std::uint32_t>(va_arg(arguments, unsigned int));
        };
        const std::size_t minimumDigits = conversion.hasPrecision ? conversion.precision : 1;
        char digits[16];
        switch (*p) {
        case '%':
            out.put('%');
            break;
        case 'c': {
            const char c = static_cast<char>(va_arg(arguments, int));
            emitField(out, conversion, "", 0, &c, 1, 0);
            break;
        }
        case 's': {
            const char* text = va_arg(arguments, const char*);
            if (text == nullptr) {
                text = "(null)";
            }
            std::size_t length = std::strlen(text);
            if (conversion.hasPrecision && conversion.precision < length) {
                length = conversion.precision;
            }
            emitField(out, conversion, "", 0, text, length, 0);
            break;
        }
        case 'd':
        case 'i': {
            const auto value = static_cast<std::int32_t>(takeInteger());
            const bool negative = value < 0;
            const std::uint32_t magnitude =
                negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
            const std::size_t length = toDigits(magnitude, 10, false, digits);
            emitField(out, conversion, "-", negative ? 1 : 0, digits, length, minimumDigits);
            break;
        }
        case 'u': {
            const std::size_t length = toDigits(takeInteger(), 10, false, digits);
            emitField(out, conversion, "", 0, digits, length, minimumDigits);
            break;
        }
        case 'x':
        case 'X': {
            const bool upper = *p == 'X';
            const std::size_t length = toDigits(takeInteger(), 16, upper, digits);
            emitField(out, conversion, upper ? "0X" : "0x", conversion.prefix ? 2 : 0, digits, length, minimumDigits);
            break;
        }
        case '\0':
            --p;  // a lone '%' at the end is written as it stands
            out.put(start, 1);
            break;
        default:
            // An unknown conversion is copied as written.
            out.put(start, static_cast<std::size_t>(p - start + 1));
            break;
        }
    }
    return out.finish();
}

std::size_t formatWsprintfArgs(char* buffer, std::size_t capacity, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::size_t length = formatWsprintf(buffer, capacity, format, arguments);
    va_end(arguments);
    return length;
}
