// thread_fault: makes a thread of another program fault, as a bug in the program's own code would:
// the thread of the given priority in the process that owns a window is suspended while it runs
// the program's own code, its instruction pointer is set to 0, and it is resumed.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char usage[] =
    "usage: thread_fault HWND [PRIORITY [SECONDS]]\n"
    "  PRIORITY: the thread priority to look for (default 2, THREAD_PRIORITY_HIGHEST)\n"
    "  SECONDS: how long to keep looking (default 30)\n"
    "  prints \"thread TID eip 0xADDRESS\" (where the thread was) and exits 0 once the thread\n"
    "  runs on at address 0; exit 1 if there is no such thread or it never ran the program's code";
// The game's frame thread spends most of its time in system calls (waiting, presenting) and is
// found in its own code at about one look in a hundred on an idle machine, one in a thousand on a
// machine with twice as many busy processes as processors, where looks are slow too.
constexpr unsigned long kPatienceSeconds = 30;

bool parseNumber(const char* text, unsigned long& value) {
    char* end = nullptr;
    value = std::strtoul(text, &end, 0);
    return *text != '\0' && *end == '\0';
}

// The address range of the program's own image (the process's first module).
bool programImage(DWORD process, std::uintptr_t& begin, std::uintptr_t& end) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return false;
    }
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    const bool found = Module32First(snapshot, &module) != 0;
    CloseHandle(snapshot);
    if (found) {
        begin = reinterpret_cast<std::uintptr_t>(module.modBaseAddr);
        end = begin + module.modBaseSize;
    }
    return found;
}

// The first thread of the process with that priority, opened for the work below.
HANDLE findThread(DWORD process, int priority, DWORD& threadId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    HANDLE found = nullptr;
    for (BOOL more = Thread32First(snapshot, &entry); more && found == nullptr; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process) {
            continue;
        }
        const HANDLE thread =
            OpenThread(THREAD_QUERY_INFORMATION | THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT,
                       FALSE, entry.th32ThreadID);
        if (thread == nullptr) {
            continue;
        }
        if (GetThreadPriority(thread) == priority) {
            found = thread;
            threadId = entry.th32ThreadID;
        } else {
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long windowValue = 0;
    unsigned long priority = THREAD_PRIORITY_HIGHEST;
    unsigned long patience = kPatienceSeconds;
    if (argc < 2 || argc > 4 || !parseNumber(argv[1], windowValue) || (argc >= 3 && !parseNumber(argv[2], priority)) ||
        (argc == 4 && (!parseNumber(argv[3], patience) || patience == 0))) {
        std::fputs(usage, stderr);
        return 2;
    }
    const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(windowValue));
    DWORD process = 0;
    if (GetWindowThreadProcessId(window, &process) == 0) {
        std::fprintf(stderr, "thread_fault: no window %s\n", argv[1]);
        return 1;
    }
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    if (!programImage(process, begin, end)) {
        std::fprintf(stderr, "thread_fault: cannot read the modules of process %lu\n", process);
        return 1;
    }
    DWORD threadId = 0;
    const HANDLE thread = findThread(process, static_cast<int>(priority), threadId);
    if (thread == nullptr) {
        std::fprintf(stderr, "thread_fault: process %lu has no thread of priority %lu\n", process, priority);
        return 1;
    }
    const DWORD start = GetTickCount();
    unsigned long looks = 0;
    while (GetTickCount() - start < patience * 1000) {
        if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
            break;
        }
        ++looks;
        CONTEXT context{};
        context.ContextFlags = CONTEXT_FULL;
        if (GetThreadContext(thread, &context) && context.Eip >= begin && context.Eip < end) {
            const DWORD was = context.Eip;
            context.Eip = 0;
            const bool set = SetThreadContext(thread, &context) != 0;
            ResumeThread(thread);
            if (set) {
                std::printf("thread %lu eip 0x%08lX\n", threadId, was);
                return 0;
            }
        } else {
            ResumeThread(thread);
        }
        // A few milliseconds between looks, never the same: each look stops the thread, and on a
        // busy machine a thread looked at without a pause hardly gets to run its code at all;
        // looks at a fixed pace could keep meeting the same moment of its frame.
        Sleep(1 + (looks * 7919u) % 7);
    }
    std::fprintf(stderr, "thread_fault: thread %lu never ran the program's own code (%lu looks in %lu s)\n", threadId,
                 looks, patience);
    return 1;
}
