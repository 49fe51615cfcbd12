// The simulated machine's inner parts, shared by its source files.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/emulation/disk_records_file.h"
#include "platform/emulation/fiber_locks.h"
#include "platform/emulation/fiber_scheduler.h"
#include "platform/emulation/keyboard_access.h"
#include "platform/emulation/sound_ring.h"
#include "platform/emulation/window_manager.h"
#include "platform/emulation/result_codes.h"
#include "platform/platform.h"
#include "platform/sim/machine.h"

namespace sim {

class Machine;

// Result codes the emulated devices answer with.
namespace code = emulation::code;

// The simulated threads: fibers on the virtual clock.
using Scheduler = emulation::FiberScheduler;
using emulation::ThreadStopped;

// Calls of one kind that are made to fail.
struct FailingCalls {
    std::uint32_t remaining = 0;
    bool duringStartUp = false;
};

using SimWindow = emulation::EmulatedWindow;

// One back buffer or the primary surface.
class SimSurface final : public platform::Surface {
public:
    SimSurface(Machine& machine, bool primary);
    platform::Result pageLock(std::uint32_t flags) override;
    platform::Result pageUnlock(std::uint32_t flags) override;
    platform::Result setClipper(platform::Clipper* clipper) override;
    platform::Result isLost() override;
    platform::Result blt(const platform::Rect* destination, platform::Surface* source, const platform::Rect* sourceRect,
                         std::uint32_t flags) override;
    platform::Result lock(const platform::Rect* area, platform::SurfaceDesc& description, std::uint32_t flags) override;
    platform::Result unlock(const platform::Rect* area) override;
    std::uint32_t release() override;

    static constexpr std::int32_t kPitch = 2688;  // deliberately not 640 * 4

    Machine& machine;
    bool primary;
    bool locked = false;
    int pageLocks = 0;
    std::vector<std::uint32_t> pixels;
};

class SimClipper final : public platform::Clipper {
public:
    explicit SimClipper(Machine& machine) : machine(machine) {}
    platform::Result getClipListSize(std::uint32_t& size) override;
    platform::Result setWindow(std::uint32_t flags, platform::WindowHandle window) override;
    std::uint32_t release() override;

    Machine& machine;
    platform::WindowHandle window = nullptr;
};

class SimDirectDraw final : public platform::DirectDraw {
public:
    SimDirectDraw(Machine& machine, std::uint32_t modeGeneration) : machine(machine), modeGeneration(modeGeneration) {}
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) override;
    platform::Result setDisplayMode(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                    std::uint32_t refreshRate, std::uint32_t flags) override;
    platform::Result restoreDisplayMode() override;
    platform::Result createClipper(std::uint32_t flags, platform::Clipper*& clipper) override;
    platform::Result createSurface(platform::SurfaceDesc& description, platform::Surface*& surface) override;
    platform::Result getDisplayMode(platform::SurfaceDesc& description) override;
    platform::Result getScanLine(std::uint32_t& line) override;
    platform::Result waitForVerticalBlank(std::uint32_t flags) override;
    platform::Result testCooperativeLevel() override;
    platform::Result restoreAllSurfaces() override;
    std::uint32_t release() override;

    Machine& machine;
    std::uint32_t modeGeneration;
    bool exclusive = false;
    platform::WindowHandle window = nullptr;
};

class SimDirectDrawLibrary final : public platform::DirectDrawLibrary {
public:
    explicit SimDirectDrawLibrary(Machine& machine) : machine(machine) {}
    bool load() override;
    platform::Result createEx(platform::DirectDraw*& directDraw) override;
    Machine& machine;
};

class SimKeyboard final : public platform::KeyboardDevice {
public:
    explicit SimKeyboard(Machine& machine) : machine(machine) {}
    platform::Result setDataFormat(const platform::DataFormat& format) override;
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t flags) override;
    platform::Result acquire() override;
    platform::Result unacquire() override;
    platform::Result getDeviceState(std::uint32_t size, void* data) override;
    std::uint32_t release() override;

    Machine& machine;
    emulation::KeyboardAccess access;
    platform::WindowHandle window = nullptr;
};

class SimDirectInput final : public platform::DirectInput {
public:
    explicit SimDirectInput(Machine& machine) : machine(machine) {}
    platform::Result createKeyboardDevice(platform::KeyboardDevice*& device) override;
    std::uint32_t release() override;
    Machine& machine;
};

class SimDirectInputLibrary final : public platform::DirectInputLibrary {
public:
    explicit SimDirectInputLibrary(Machine& machine) : machine(machine) {}
    bool load() override;
    platform::Result createEx(std::uint32_t version, platform::DirectInput*& input) override;
    Machine& machine;
};

// The looping stream buffer: it plays 176400 bytes per virtual second and records what it plays.
class SimSoundBuffer final : public platform::SoundBuffer {
public:
    explicit SimSoundBuffer(Machine& machine, std::uint32_t bytes) : machine(machine), ring(bytes) {}
    platform::Result getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) override;
    platform::Result play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags) override;
    platform::Result lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                          void** second, std::uint32_t* secondBytes, std::uint32_t flags) override;
    platform::Result unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes) override;
    platform::Result restore() override;
    platform::Result stop() override;
    std::uint32_t release() override;

    // Records what has played up to now.
    void catchUp();

    static constexpr std::uint32_t kWriteLead = 1764;  // the write cursor runs 10 ms ahead of play

    Machine& machine;
    emulation::SoundRing ring;
    std::uint64_t playedFrames = 0;   // frames recorded so far
    std::uint64_t playStart = 0;      // virtual time of the last start
    std::uint64_t framesAtStart = 0;  // playedFrames at the last start
    std::uint32_t lostRestores = 0;   // restores still needed while lost
};

class SimSoundDevice final : public platform::SoundDevice {
public:
    explicit SimSoundDevice(Machine& machine) : machine(machine) {}
    platform::Result setCooperativeLevel(platform::WindowHandle window, std::uint32_t level) override;
    platform::Result createSoundBuffer(const platform::SoundBufferDesc& description,
                                       platform::SoundBuffer*& buffer) override;
    std::uint32_t release() override;
    Machine& machine;
};

class SimDirectSoundLibrary final : public platform::DirectSoundLibrary {
public:
    explicit SimDirectSoundLibrary(Machine& machine) : machine(machine) {}
    bool load() override;
    platform::Result create(platform::SoundDevice*& device) override;
    Machine& machine;
};

// A private message the simulated window manager posts to itself, handled at dispatch.
inline constexpr std::uint32_t kMachineEvent = 0x7F00;
enum class MachineEvent : std::uint32_t { minimize, restore, deactivate, activate, closeLog, move };

class Machine final : public platform::ProcessPort,
                      public platform::ThreadPort,
                      public platform::NoticePort,
                      public platform::CrashReportPort,
                      private emulation::WindowSystem {
public:
    explicit Machine(const Options& options);
    ~Machine();

    Run run();

    // platform::ProcessPort
    void setErrorMode(std::uint32_t mode) override;
    void sleep(std::uint32_t milliseconds) override;
    std::uint64_t readTimeStampCounter() override;
    bool queryPerformanceFrequency(std::uint64_t& frequency) override;
    bool queryPerformanceCounter(std::uint64_t& count) override;
    void cpuVendor(char (&text)[13]) override;

    // platform::ThreadPort
    platform::ThreadHandle startThread(platform::ThreadRoutine routine, void* argument) override;
    platform::ThreadHandle currentThread() override;
    void setThreadPriority(platform::ThreadHandle thread, int priority) override;
    void stopThread(platform::ThreadHandle thread) override;
    platform::LockHandle createLock() override;
    void enterLock(platform::LockHandle lock) override;
    void leaveLock(platform::LockHandle lock) override;

    // platform::NoticePort
    platform::DeviceContextHandle getDeviceContext(platform::WindowHandle window) override;
    void fillWhite(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override;
    void setBackgroundColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void setTextColour(platform::DeviceContextHandle dc, std::uint32_t colour) override;
    void textOut(platform::DeviceContextHandle dc, std::int32_t x, std::int32_t y, const char* text,
                 std::int32_t length) override;
    void releaseDeviceContext(platform::WindowHandle window, platform::DeviceContextHandle dc) override;

    // platform::CrashReportPort
    void installCrashHandler(platform::CrashHandler handler) override;
    int messageBox(platform::WindowHandle owner, const char* text, const char* caption, std::uint32_t type) override;
    std::uint32_t codeAddress(const void* returnAddress) override;

    // The window port: the shared window manager.
    platform::WindowPort& windows() { return windows_; }

    // Shared by the devices.
    void trace(std::string line);
    bool failCall(FaultKind kind);  // consumes one failing call of this kind
    bool faultActive(FaultKind kind) const;
    const DisplayMode& currentMode() const { return fullScreenMode_ ? fullScreen_ : options_.desktop; }
    bool fullScreenModeSet() const { return fullScreenMode_; }
    void setFullScreenMode(bool on, platform::WindowHandle window);
    std::uint32_t modeGeneration() const { return modeGeneration_; }
    std::uint64_t now() const { return scheduler_.now(); }
    void sleepNanoseconds(std::uint64_t nanoseconds);
    void onFrameDrawn(const SimSurface& surface);
    void onPresent() {
        ++run_.presents;
        if (tracing()) {
            trace("present " + std::to_string(scheduler_.now() / 1000));
        }
    }
    bool windowShowsNothing(platform::WindowHandle window);
    bool mainWindowActive() const;
    bool primaryLostOnce();
    const std::vector<std::uint8_t>& keysDownNow();
    void countPass();
    void checkCrash();
    // Hands on what the sound buffer played: the ring gives `bytes` more into `take`.
    void record(std::size_t bytes, const std::function<void(std::uint8_t* out, std::size_t size)>& take);
    int hiddenPasses = 0;
    SimSoundBuffer* soundBuffer = nullptr;  // the live stream buffer, if any

private:
    // emulation::WindowSystem
    // A trace line goes somewhere only when it is kept or sunk; otherwise it is not built.
    bool tracing() const override { return options_.keepTrace || options_.traceSink; }
    void traceCall(const std::string& line) override { trace(line); }
    void windowCreated(SimWindow& window) override;
    void messagePosted() override;
    void waitForMessages() override;
    void iconicAsked() override { countPass(); }
    void messageWanted() override;
    void threadMessage(const platform::Message& message) override;
    void appendToTextControl(platform::WindowHandle control, const char* text) override;

    platform::WindowHandle mainWindowHandle() const { return windows_.handleOfId(mainWindow_); }
    void handleMachineEvent(MachineEvent event, platform::LParam detail);
    void postMachineEvent(MachineEvent event, platform::LParam detail = 0);
    void activateFaults(std::uint32_t frame);
    void applyFault(const Fault& fault);
    void endStartUp();

    Options options_;
    std::optional<emulation::DiskRecordsFile> records_;  // the full game's records file, when given
    Scheduler scheduler_;
    Run run_;
    SimDirectDrawLibrary directDrawLibrary_{*this};
    SimDirectInputLibrary directInputLibrary_{*this};
    SimDirectSoundLibrary directSoundLibrary_{*this};

    // processor and threads
    platform::CrashHandler crashHandler_ = nullptr;
    int frameThread_ = -1;
    int soundThread_ = -1;
    bool crashPending_ = false;
    bool processEnded_ = false;
    emulation::FiberLocks locks_{scheduler_};

    // windows
    emulation::WindowManager windows_{*this, emulation::FrameMetrics{3, 22, 24, true}};
    std::uint32_t mainWindow_ = 0;
    std::uint32_t logWindow_ = 0;
    bool startUpDone_ = false;
    NoticeRecord notice_;

    // display
    DisplayMode fullScreen_;
    bool fullScreenMode_ = false;
    std::uint32_t modeGeneration_ = 0;
    bool primaryLost_ = false;

    // faults and scripts
    std::map<FaultKind, FailingCalls> failing_;
    std::map<FaultKind, bool> persistent_;
    std::size_t nextFault_ = 0;
    std::uint32_t passes_ = 0;
    std::uint32_t restoreAfterPass_ = 0;
    MachineEvent restoreEvent_ = MachineEvent::restore;
    bool restorePending_ = false;
    bool closePosted_ = false;
    std::uint64_t timeLimit_ = 0;
    std::vector<std::uint8_t> keysDown_;
    std::vector<std::uint8_t> audioScratch_;  // a piece of played audio on its way to the sink
    std::size_t nextKeyStep_ = 0;
};

}  // namespace sim
