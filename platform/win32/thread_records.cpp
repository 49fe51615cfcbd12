// The records of the threads started through the host and the per-thread platform-call count.
#include "platform/win32/thread_records.h"

namespace win32 {

namespace {

constexpr int kMaxThreads = 16;  // the game starts two
ThreadRecord records[kMaxThreads];
std::atomic<int> recordsUsed{0};
const DWORD recordSlot = TlsAlloc();  // the calling thread's record, null for the main thread

}  // namespace

ThreadRecord* newThreadRecord(platform::ThreadRoutine routine, void* argument) {
    const int index = recordsUsed.fetch_add(1, std::memory_order_relaxed);
    if (index >= kMaxThreads) {
        return nullptr;
    }
    ThreadRecord& record = records[index];
    record.routine = routine;
    record.argument = argument;
    return &record;
}

void bindCurrentThread(ThreadRecord& record) {
    TlsSetValue(recordSlot, &record);
}

ThreadRecord* findThreadRecord(HANDLE thread) {
    const int used = recordsUsed.load(std::memory_order_relaxed);
    for (int index = 0; index < used && index < kMaxThreads; ++index) {
        if (records[index].handle.load(std::memory_order_relaxed) == thread) {
            return &records[index];
        }
    }
    return nullptr;
}

PlatformCall::PlatformCall() : record_(static_cast<ThreadRecord*>(TlsGetValue(recordSlot))) {
    if (record_ != nullptr) {
        record_->insideCalls.fetch_add(1, std::memory_order_relaxed);
    }
}

PlatformCall::~PlatformCall() {
    if (record_ != nullptr) {
        record_->insideCalls.fetch_sub(1, std::memory_order_relaxed);
    }
}

}  // namespace win32
