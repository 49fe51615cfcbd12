// The crash context of a fatal signal: the code each signal stands for, and the faulting
// instruction and registers taken from the signal's context.
#include <gtest/gtest.h>
#include <ucontext.h>

#include "platform/posix/crash_signals.h"

namespace {

TEST(CrashContext, EachSignalHasTheCodeOfItsFault) {
    struct Case {
        int signal;
        int code;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0xC0000005}, {SIGSEGV, SI_USER, 0xC0000005},   {SIGBUS, BUS_ADRALN, 0x80000002},
        {SIGBUS, BUS_ADRERR, 0xC0000006},   {SIGILL, ILL_ILLOPC, 0xC000001D}, {SIGILL, ILL_PRVOPC, 0xC0000096},
        {SIGFPE, FPE_INTDIV, 0xC0000094},   {SIGFPE, FPE_INTOVF, 0xC0000095}, {SIGFPE, FPE_FLTDIV, 0xC000008E},
        {SIGFPE, FPE_FLTINV, 0xC0000090},   {SIGABRT, SI_TKILL, 0x40000015},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(posix::exceptionCodeOfSignal(c.signal, c.code), c.expected) << c.signal << "/" << c.code;
    }
}

#if defined(__x86_64__)
TEST(CrashContext, RegistersComeFromTheSignalsContext) {
    ucontext_t context{};
    greg_t* r = context.uc_mcontext.gregs;
    r[REG_RAX] = 0x1111111122223333;
    r[REG_RCX] = 2;
    r[REG_RDX] = 3;
    r[REG_RBX] = 4;
    r[REG_RSP] = 0x7FFF12345678;
    r[REG_RBP] = 6;
    r[REG_RSI] = 7;
    r[REG_RDI] = 8;
    r[REG_RIP] = 0x7F0000001234;  // outside the program: shown by its low 32 bits
    siginfo_t information{};
    information.si_code = SEGV_MAPERR;
    const platform::CrashContext crash = posix::crashContextOf(SIGSEGV, information, &context);
    EXPECT_EQ(crash.code, 0xC0000005u);
    EXPECT_EQ(crash.address, 0x00001234u);
    EXPECT_EQ(crash.eax, 0x22223333u);
    EXPECT_EQ(crash.ecx, 2u);
    EXPECT_EQ(crash.edx, 3u);
    EXPECT_EQ(crash.ebx, 4u);
    EXPECT_EQ(crash.esp, 0x12345678u);
    EXPECT_EQ(crash.ebp, 6u);
    EXPECT_EQ(crash.esi, 7u);
    EXPECT_EQ(crash.edi, 8u);
}

// An instruction of the program itself is shown as an offset into its image above 0x00400000.
TEST(CrashContext, TheProgramsOwnCodeIsShownInItsImage) {
    ucontext_t context{};
    context.uc_mcontext.gregs[REG_RIP] = reinterpret_cast<greg_t>(&posix::exceptionCodeOfSignal);
    siginfo_t information{};
    const platform::CrashContext crash = posix::crashContextOf(SIGILL, information, &context);
    EXPECT_GE(crash.address, 0x00400000u);
    EXPECT_LT(crash.address, 0x00400000u + 64u * 1024 * 1024);
}
#endif

}  // namespace
