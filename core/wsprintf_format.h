// Text formatting by the rules of the Windows wsprintf family: %c %d %i %u %x %X %s %%, the
// flags '-', '0' and '#', a width and a precision; no floating point. Unlike C's printf, the 0x
// prefix of '#' is not counted in the width ("%#08x" of 0x401234 gives "0x00401234") and is
// written for 0 as well ("%#x" of 0 gives "0x0").
#pragma once

#include <cstdarg>
#include <cstddef>

// Formats into buffer, which holds capacity bytes; the text is always terminated and cut at
// capacity - 1 characters. Returns the length written, without the terminator.
std::size_t formatWsprintf(char* buffer, std::size_t capacity, const char* format, std::va_list arguments);

std::size_t formatWsprintfArgs(char* buffer, std::size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
