// The crash report's text.
#include "app/crash_report.h"

#include <gtest/gtest.h>

namespace {

TEST(CrashText, RegistersInTheirOrder) {
    platform::CrashContext context;
    context.code = 0xC0000005;
    context.address = 0x00401A2B;
    context.eax = 1;
    context.ecx = 0x22;
    context.edx = 0x333;
    context.ebx = 0x4444;
    context.esp = 0x0012FF40;
    context.ebp = 0x0012FF80;
    context.esi = 0xDEADBEEF;
    context.edi = 0;
    char text[1024];
    formatCrashText(text, sizeof text, context);
    EXPECT_STREQ(text,
                 "\nexecution failure #C0000005 at 00401A2B:\n"
                 "eax=00000001  ecx=00000022  edx=00000333  ebx=00004444\n"
                 "esp=0012FF40  ebp=0012FF80  esi=DEADBEEF  edi=00000000\n");
}

TEST(CrashText, StackPointerStandsInForAZeroAddress) {
    platform::CrashContext context;
    context.code = 0xC0000005;
    context.esp = 0x0012FF40;
    char text[1024];
    formatCrashText(text, sizeof text, context);
    EXPECT_EQ(std::string(text).substr(0, 42), "\nexecution failure #C0000005 at 0012FF40:\n");
}

}  // namespace
