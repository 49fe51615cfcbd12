// Shared bits of the Win32 test helpers: handles and hex on the command line, plain output.
#include "helper_common.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace winhelpers {

void setUpOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool parseNumber(const char* text, unsigned long& value) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    value = std::strtoul(text, &end, 0);
    return *end == '\0';
}

bool parseWindow(const char* text, HWND& window) {
    unsigned long value = 0;
    if (!parseNumber(text, value)) {
        return false;
    }
    window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(value));
    return true;
}

std::string formatHandle(const void* handle) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(handle)));
    return text;
}

std::string formatHandle(HWND window) {
    return formatHandle(static_cast<const void*>(window));
}

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

bool fromHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            char c = hex[j];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        bytes += static_cast<char>(value);
    }
    return true;
}

bool readWindowText(HWND window, std::string& text) {
    constexpr UINT timeoutMs = 3000;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length)) {
        return false;
    }
    std::vector<char> buffer(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_ABORTIFHUNG, timeoutMs, &copied)) {
        return false;
    }
    text.assign(buffer.data(), copied < buffer.size() ? copied : buffer.size() - 1);
    return true;
}

int usageError(const char* helper, const char* usage) {
    std::fprintf(stderr, "%s: usage: %s %s\n", helper, helper, usage);
    return 2;
}

int failure(const char* helper, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", helper, message.c_str());
    return 1;
}

}  // namespace winhelpers
