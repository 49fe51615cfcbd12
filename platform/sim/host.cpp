// The simulated machine's processor, clocks, threads, lock, message box and notice.
#include <algorithm>
#include <cstring>

#include "platform/emulation/handles.h"
#include "platform/sim/machine_internal.h"

#if !defined(__EMSCRIPTEN__)
extern "C" char __executable_start;  // the start of the program's image, from the linker
#endif

namespace sim {

namespace {

using emulation::handleFromIndex;
using emulation::indexFromHandle;

constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr std::uint64_t kCounterFrequency = 10'000'000;  // performance counter ticks per second

}  // namespace

void Machine::setErrorMode(std::uint32_t mode) {
    trace("SetErrorMode " + std::to_string(mode));
}

void Machine::installCrashHandler(platform::CrashHandler handler) {
    crashHandler_ = handler;
    trace("SetUnhandledExceptionFilter");
}

void Machine::sleep(std::uint32_t milliseconds) {
    checkCrash();
    sleepNanoseconds(milliseconds * kNanosecondsPerMillisecond);
}

void Machine::sleepNanoseconds(std::uint64_t nanoseconds) {
    scheduler_.sleep(nanoseconds);
    if (processEnded_) {
        throw ThreadStopped{};
    }
    if (!closePosted_ && scheduler_.now() > timeLimit_ && mainWindow_ != 0) {
        closePosted_ = true;
        run_.timedOut = true;
        trace("time limit reached: closing the main window");
        windows_.postMessage(mainWindowHandle(), platform::wm::close, 0, 0);
    }
}

std::uint64_t Machine::readTimeStampCounter() {
    return options_.cycles ? *options_.cycles : scheduler_.now();
}

bool Machine::queryPerformanceFrequency(std::uint64_t& frequency) {
    frequency = kCounterFrequency;
    return true;
}

bool Machine::queryPerformanceCounter(std::uint64_t& count) {
    count = scheduler_.now() / (1'000'000'000 / kCounterFrequency);
    return true;
}

void Machine::cpuVendor(char (&text)[13]) {
    std::memcpy(text, "SimulatedCPU", 13);
}

platform::ThreadHandle Machine::startThread(platform::ThreadRoutine routine, void* argument) {
    const int id = scheduler_.spawn([routine, argument] { routine(argument); });
    trace("CreateThread " + std::to_string(id));
    return handleFromIndex<platform::ThreadHandle>(static_cast<std::size_t>(id));
}

platform::ThreadHandle Machine::currentThread() {
    return handleFromIndex<platform::ThreadHandle>(static_cast<std::size_t>(scheduler_.current()));
}

void Machine::setThreadPriority(platform::ThreadHandle thread, int priority) {
    const int id = static_cast<int>(indexFromHandle(thread));
    if (priority == platform::priority::highest) {
        frameThread_ = id;
    } else if (priority == platform::priority::timeCritical) {
        soundThread_ = id;
    }
    trace("SetThreadPriority " + std::to_string(id) + " " + std::to_string(priority));
}

void Machine::stopThread(platform::ThreadHandle thread) {
    const int id = static_cast<int>(indexFromHandle(thread));
    const bool stopped = scheduler_.stop(id);
    trace("stopThread " + std::to_string(id) + (stopped ? " ended" : " left running"));
}

platform::LockHandle Machine::createLock() {
    return locks_.create();
}

void Machine::enterLock(platform::LockHandle handle) {
    checkCrash();
    locks_.enter(handle, [this] {
        if (processEnded_) {
            throw ThreadStopped{};
        }
    });
}

void Machine::leaveLock(platform::LockHandle handle) {
    locks_.leave(handle);
}

int Machine::messageBox(platform::WindowHandle, const char* text, const char* caption, std::uint32_t type) {
    run_.messageBoxes.push_back(MessageBoxRecord{text, caption, type});
    trace(std::string("MessageBox ") + caption);
    return 1;
}

platform::DeviceContextHandle Machine::getDeviceContext(platform::WindowHandle) {
    notice_ = NoticeRecord{};
    return handleFromIndex<platform::DeviceContextHandle>(0);
}

void Machine::fillWhite(platform::DeviceContextHandle, std::int32_t, std::int32_t, std::int32_t width,
                        std::int32_t height) {
    notice_.fillWidth = width;
    notice_.fillHeight = height;
}

void Machine::setBackgroundColour(platform::DeviceContextHandle, std::uint32_t colour) {
    notice_.background = colour;
}

void Machine::setTextColour(platform::DeviceContextHandle, std::uint32_t colour) {
    notice_.foreground = colour;
}

void Machine::textOut(platform::DeviceContextHandle, std::int32_t x, std::int32_t y, const char* text,
                      std::int32_t length) {
    notice_.x = x;
    notice_.y = y;
    notice_.text.assign(text, static_cast<std::size_t>(length));
}

void Machine::releaseDeviceContext(platform::WindowHandle, platform::DeviceContextHandle) {
    run_.notices.push_back(notice_);
}

std::uint32_t Machine::codeAddress(const void* returnAddress) {
#if defined(__EMSCRIPTEN__)
    // WebAssembly's code has no addresses in memory; the return address (0 unless the code offsets
    // are kept) stands for the offset.
    const auto offset = reinterpret_cast<std::uintptr_t>(returnAddress);
#else
    const auto offset =
        reinterpret_cast<std::uintptr_t>(returnAddress) - reinterpret_cast<std::uintptr_t>(&__executable_start);
#endif
    return static_cast<std::uint32_t>(0x00400000u + offset);
}

void Machine::trace(std::string line) {
    if (options_.traceSink) {
        options_.traceSink(line);
    }
    if (options_.keepTrace) {
        run_.trace.push_back(std::move(line));
    }
}

void Machine::record(std::size_t bytes, const std::function<void(std::uint8_t* out, std::size_t size)>& take) {
    run_.audioBytes += bytes;
    if (options_.keepAudio) {
        std::vector<std::uint8_t>& out = run_.audio;
        const std::size_t recorded = out.size();
        out.resize(recorded + bytes);
        take(out.data() + recorded, bytes);
        if (options_.audioSink) {
            options_.audioSink(out.data() + recorded, bytes);
        }
        return;
    }
    // Passed on (or dropped) a piece at a time, so that memory stays the same however long the run.
    constexpr std::size_t kPiece = 64 * 1024;
    audioScratch_.resize(kPiece);
    while (bytes > 0) {
        const std::size_t size = std::min(bytes, kPiece);
        take(audioScratch_.data(), size);
        if (options_.audioSink) {
            options_.audioSink(audioScratch_.data(), size);
        }
        bytes -= size;
    }
}

// A pending crash strikes the frame thread at its next call into the machine.
void Machine::checkCrash() {
    if (!crashPending_ || scheduler_.current() != frameThread_ || crashHandler_ == nullptr) {
        return;
    }
    crashPending_ = false;
    platform::CrashContext context;
    context.code = code::accessViolation;
    context.address = 0;
    context.esp = 0x0012FF40;
    context.ebp = 0x0012FF80;
    context.eax = 0x00000001;
    trace("crash on the frame thread");
    crashHandler_(context);
    run_.exitCode = static_cast<int>(code::accessViolation);
    processEnded_ = true;
    scheduler_.wake(0);
    throw ThreadStopped{};
}

}  // namespace sim
