// A small fake platform for the sound stream's tests: a host with a virtual clock that moves
// only in sleep, and a sound device whose looping buffer plays 176400 bytes per virtual second
// and checks, slot by slot, that every slot it plays was written since it last played and that
// no write lands on audio that has not played yet.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sound_device.h"
#include "tests/support/null_ports.h"

namespace fake {

// Thrown by the host's sleep to end a run of the sound thread's loop, which never returns.
struct EndOfRun {};

// The process, thread, window and crash-report ports the sound stream uses.
class Host final : public NullProcessPort, public NullThreadPort, public NullWindowPort, public NullCrashReportPort {
public:
    std::uint64_t nowNanoseconds = 0;
    std::uint64_t endNanoseconds = ~0ull;        // sleep throws EndOfRun from here on
    std::function<void(std::uint32_t)> onSleep;  // called before each sleep, with its length
    std::uint64_t extraSleepNanoseconds = 0;     // added once to the next sleep (a stall)
    std::string log;                             // what reached the log's text control
    std::vector<std::string> calls;              // stopThread and the like

    void sleep(std::uint32_t milliseconds) override {
        if (onSleep) {
            onSleep(milliseconds);
        }
        nowNanoseconds += milliseconds * 1'000'000ull + extraSleepNanoseconds;
        extraSleepNanoseconds = 0;
        if (nowNanoseconds >= endNanoseconds) {
            throw EndOfRun{};
        }
    }
    void appendToTextControl(platform::WindowHandle, const char* text) override { log += text; }
    void stopThread(platform::ThreadHandle) override { calls.push_back("stopThread"); }
    std::uint32_t codeAddress(const void*) override { return 0x401000; }
};

// One slot as the buffer played it: which write filled it (-1 for none since it last played).
struct PlayedSlot {
    std::uint32_t slot;
    std::int64_t write;
    std::uint64_t atNanoseconds;
};

class Buffer final : public platform::SoundBuffer {
public:
    static constexpr std::uint32_t kBytes = 352800;
    static constexpr std::uint32_t kSlot = 3528;

    explicit Buffer(const Host& clock, std::uint32_t writeLead = 1764) : host(clock), lead(writeLead) {}

    // Checks and records.
    std::vector<PlayedSlot> played;       // slots in the order playback entered them
    std::vector<std::string> violations;  // writes onto audio that had not played yet
    std::vector<std::uint32_t> lockOffsets;
    std::vector<std::uint64_t> lockTimes;
    std::vector<std::string> calls;  // play (first only), stop, restore, unlock-all, release
    int failLocks = 0;               // the next n locks fail
    int blocksBeforePlay = -1;       // blocks locked before the first play; -1 before it
    std::vector<std::uint8_t> data = std::vector<std::uint8_t>(kBytes, 0xAA);

    std::uint32_t playCursor() {
        advance();
        return static_cast<std::uint32_t>(playedBytes % kBytes);
    }

    platform::Result getCurrentPosition(std::uint32_t* play, std::uint32_t* write) override {
        std::uint32_t position = playCursor();
        if (play != nullptr) {
            *play = position;
        }
        if (write != nullptr) {
            *write = playing ? (position + lead) % kBytes : position;
        }
        return 0;
    }
    platform::Result play(std::uint32_t, std::uint32_t, std::uint32_t flags) override {
        advance();
        if (!playing && flags == platform::kPlayLooping) {
            playing = true;
            playStart = host.nowNanoseconds;
            bytesAtStart = playedBytes;
            calls.push_back("play");
            if (blocksBeforePlay < 0) {
                blocksBeforePlay = static_cast<int>(lockOffsets.size());
            }
        }
        return 0;
    }
    platform::Result lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes,
                          void** second, std::uint32_t* secondBytes, std::uint32_t flags) override {
        advance();
        if (failLocks > 0) {
            --failLocks;
            calls.push_back("lock failed");
            return 0x88780096;  // buffer lost
        }
        if (second != nullptr || secondBytes != nullptr) {
            violations.push_back("a second region was asked for");
        }
        if ((flags & platform::kLockEntireBuffer) != 0) {
            *first = data.data();
            *firstBytes = kBytes;
            return 0;
        }
        lockOffsets.push_back(offset);
        lockTimes.push_back(host.nowNanoseconds);
        if (offset % kSlot != 0 || bytes != kSlot || offset >= kBytes) {
            violations.push_back("lock at " + std::to_string(offset) + " of " + std::to_string(bytes));
            return 0x80070057;
        }
        std::uint32_t slot = offset / kSlot;
        std::uint32_t playing = playCursor() / kSlot;
        if (slotWrite[slot] >= 0) {
            violations.push_back("slot " + std::to_string(slot) + " rewritten before it played");
        }
        if (this->playing && slot == playing) {
            violations.push_back("slot " + std::to_string(slot) + " written while it plays");
        }
        slotWrite[slot] = static_cast<std::int64_t>(writes++);
        *first = data.data() + offset;
        *firstBytes = bytes;
        return 0;
    }
    platform::Result unlock(void*, std::uint32_t, void*, std::uint32_t) override { return 0; }
    platform::Result restore() override {
        calls.push_back("restore");
        return 0;
    }
    platform::Result stop() override {
        advance();
        playing = false;
        calls.push_back("stop");
        return 0;
    }
    std::uint32_t release() override {
        calls.push_back("release buffer");
        return 0;
    }

    bool isPlaying() const { return playing; }

private:
    // Plays up to the host's clock, recording each slot as playback enters it.
    void advance() {
        if (!playing) {
            return;
        }
        std::uint64_t target = bytesAtStart + (host.nowNanoseconds - playStart) * 44100 / 1'000'000'000 * 4;
        while (playedBytes < target) {
            std::uint64_t nextSlotStart = (playedBytes / kSlot + 1) * kSlot;
            if (playedBytes % kSlot == 0) {
                std::uint32_t slot = static_cast<std::uint32_t>((playedBytes / kSlot) % 100);
                std::uint64_t at = playStart + (playedBytes - bytesAtStart) * 1'000'000'000 / 176400;
                played.push_back({slot, slotWrite[slot], at});
                slotWrite[slot] = -1;
            }
            playedBytes = std::min(target, nextSlotStart);
        }
    }

    const Host& host;
    std::uint32_t lead;
    bool playing = false;
    std::uint64_t playStart = 0;
    std::uint64_t bytesAtStart = 0;
    std::uint64_t playedBytes = 0;
    std::uint64_t writes = 0;
    std::int64_t slotWrite[100] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The device and the library; each step can fail with a given code.
class Device final : public platform::SoundDevice {
public:
    explicit Device(Buffer& stream) : buffer(stream) {}
    platform::Result cooperativeLevelResult = 0;
    platform::Result createBufferResult = 0;
    platform::SoundBufferDesc description;
    platform::WaveFormat format;
    std::vector<std::string> calls;

    platform::Result setCooperativeLevel(platform::WindowHandle, std::uint32_t level) override {
        calls.push_back("cooperative level " + std::to_string(level));
        return cooperativeLevelResult;
    }
    platform::Result createSoundBuffer(const platform::SoundBufferDesc& desc, platform::SoundBuffer*& out) override {
        description = desc;
        format = *desc.format;
        if (createBufferResult != 0) {
            return createBufferResult;
        }
        out = &buffer;
        return 0;
    }
    std::uint32_t release() override {
        calls.push_back("release device");
        return 0;
    }

private:
    Buffer& buffer;
};

class Library final : public platform::DirectSoundLibrary {
public:
    explicit Library(Device& soundDevice) : device(soundDevice) {}
    bool present = true;
    platform::Result createResult = 0;

    bool load() override { return present; }
    platform::Result create(platform::SoundDevice*& out) override {
        if (createResult != 0) {
            return createResult;
        }
        out = &device;
        return 0;
    }

private:
    Device& device;
};

}  // namespace fake
