// The formatter follows the wsprintf rules, including where they differ from printf.
#include "core/wsprintf_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename... Arguments>
std::string format(const char* pattern, Arguments... arguments) {
    char buffer[1024];
    formatWsprintfArgs(buffer, sizeof buffer, pattern, arguments...);
    return buffer;
}

TEST(WsprintfFormat, ConversionsTheLogUses) {
    EXPECT_EQ(format("%#08x", 0x401234u), "0x00401234");
    EXPECT_EQ(format("%#08x", 0x12345678u), "0x12345678");
    EXPECT_EQ(format("%#x", 0u), "0x0");
    EXPECT_EQ(format("%x", 0x80004001u), "80004001");
    EXPECT_EQ(format("%X", 0xc0000005u), "C0000005");
    EXPECT_EQ(format("%08X", 0x12ff40u), "0012FF40");
    EXPECT_EQ(format("%010u", 20000u), "0000020000");
    EXPECT_EQ(format("%u", 4294967295u), "4294967295");
    EXPECT_EQ(format("%d", -5), "-5");
    EXPECT_EQ(format("%d", -2147483647 - 1), "-2147483648");
    EXPECT_EQ(format("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042");
    EXPECT_EQ(format("%s and %s", "this", "that"), "this and that");
    EXPECT_EQ(format("%.3s|%6s|%-6s|", "abcdef", "ab", "ab"), "abc|    ab|ab    |");
    EXPECT_EQ(format("%c%%", 'x'), "x%");
    EXPECT_EQ(format("Ok: %dx%d@%dHz\r\n", 640, 480, 60), "Ok: 640x480@60Hz\r\n");
}

TEST(WsprintfFormat, UnknownConversionsStayAsWritten) {
    EXPECT_EQ(format("%q and 50%"), "%q and 50%");
}

TEST(WsprintfFormat, CutsAtTheBufferAndAlwaysTerminates) {
    char buffer[8];
    const std::size_t length = formatWsprintfArgs(buffer, sizeof buffer, "%s", "a long line of text");
    EXPECT_EQ(length, 7u);
    EXPECT_STREQ(buffer, "a long ");

    char small[4];
    formatWsprintfArgs(small, sizeof small, "%#08x", 0x401234u);
    EXPECT_STREQ(small, "0x0");
}

}  // namespace
