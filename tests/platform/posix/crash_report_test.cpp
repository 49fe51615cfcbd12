// The crash report's signal side: the text on standard error as the game formats it, the game's
// handler run on the report thread, and the end by the fault's signal, also when the report is
// stuck on a lock that the faulting thread holds or faults itself.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "app/crash_report.h"
#include "platform/posix/crash_signals.h"
#include "platform/posix/crash_text.h"

namespace {

using namespace std::chrono_literals;

// The no-progress limit where the report is meant to be given up, and where it is not.
constexpr auto kShortLimit = 300ms;
constexpr auto kLongLimit = std::chrono::milliseconds(std::chrono::hours(1));
constexpr auto kBoxLimit = 1000ms;

std::mutex heldByTheFaultingThread;

// Raises the signal on a thread of its own, as a fault there would, holding the lock if asked.
void faultOnAThread(int signal, bool holdingTheLock) {
    std::thread([=] {
        if (holdingTheLock) {
            heldByTheFaultingThread.lock();
        }
        std::raise(signal);
    }).join();
}

std::int32_t reportAndReturn(const platform::CrashContext& context) {
    std::fprintf(stderr, "handler: code %X\n", context.code);
    return 1;
}

std::int32_t reportNeedingTheLock(const platform::CrashContext&) {
    const std::lock_guard<std::mutex> guard(heldByTheFaultingThread);
    std::fprintf(stderr, "handler got the lock\n");
    return 1;
}

std::int32_t reportWithItsBoxUpLong(const platform::CrashContext&) {
    posix::crashReportShowsBox();
    std::this_thread::sleep_for(2 * kBoxLimit + 500ms);
    std::fprintf(stderr, "box closed\n");
    return 1;
}

std::int32_t reportThatFaults(const platform::CrashContext&) {
    std::raise(SIGBUS);
    return 1;
}

TEST(CrashText, TheTerminalGetsTheGamesTextUnderItsCaption) {
    const platform::CrashContext contexts[] = {
        {0xC0000005, 0x00401234, 1, 2, 3, 4, 0x0019FF00, 6, 7, 8},
        {0x40000015, 0, 0xFFFFFFFF, 0, 0xABCDEF01, 0x10, 0x7FFE1230, 0, 0, 0},  // address 0: the stack pointer
        {0x80000002, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF},
    };
    for (const platform::CrashContext& context : contexts) {
        char game[1024];
        formatCrashText(game, sizeof game, context);
        char terminal[1024];
        const std::size_t length = posix::formatTerminalCrashText(terminal, sizeof terminal, context);
        EXPECT_EQ(std::string(terminal, length), "test:" + std::string(game) + "\n");
    }
    char small[9];
    EXPECT_EQ(posix::formatTerminalCrashText(small, sizeof small, contexts[0]), 8u);
    EXPECT_STREQ(small, "test:\nex");
}

class CrashReport : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CrashReport, TheTextThenTheHandlerOnTheReportThreadThenTheSignal) {
    EXPECT_EXIT(
        {
            posix::installCrashSignals(reportAndReturn, kLongLimit);
            faultOnAThread(SIGSEGV, false);
        },
        ::testing::KilledBySignal(SIGSEGV),
        "^test:\nexecution failure #C0000005 at [0-9A-F]{8}:\neax=[0-9A-F]{8}  ecx=.*\n\nhandler: code C0000005\n$");
}

TEST_F(CrashReport, AReportStuckOnALockTheFaultingThreadHoldsIsGivenUp) {
    EXPECT_EXIT(
        {
            posix::installCrashSignals(reportNeedingTheLock, kShortLimit);
            faultOnAThread(SIGILL, true);
        },
        ::testing::KilledBySignal(SIGILL), "execution failure #C000001D.*the crash report is stuck");
}

TEST_F(CrashReport, OnceTheBoxIsUpTheReportTakesAsLongAsItNeeds) {
    EXPECT_EXIT(
        {
            posix::installCrashSignals(reportWithItsBoxUpLong, kBoxLimit);
            faultOnAThread(SIGFPE, false);
        },
        ::testing::KilledBySignal(SIGFPE), "execution failure #C0000090.*box closed\n$");
}

// The report's own fault ends the process by that fault at once, not after a wait.
TEST_F(CrashReport, AFaultInTheReportEndsTheProcessAtOnce) {
    EXPECT_EXIT(
        {
            posix::installCrashSignals(reportThatFaults, kLongLimit);
            faultOnAThread(SIGSEGV, false);
        },
        ::testing::KilledBySignal(SIGBUS), "execution failure #C0000005");
}

TEST_F(CrashReport, WithoutAHandlerTheTextAndTheSignalRemain) {
    EXPECT_EXIT(
        {
            posix::installCrashSignals(reportAndReturn, kLongLimit);
            posix::uninstallCrashSignals();
            faultOnAThread(SIGABRT, false);
        },
        ::testing::KilledBySignal(SIGABRT), "^test:\nexecution failure #40000015 at [0-9A-F]{8}:\n.*\n\n$");
}

}  // namespace
