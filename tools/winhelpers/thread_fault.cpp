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
    "usage: thread_fault HWND [PRIORITY]\n"
    "  PRIORITY: the thread priority to look for (default 2, THREAD_PRIORITY_HIGHEST)\n"
    "  prints \"thread TID eip 0xADDRESS\" (where the thread was) and exits 0 once the thread\n"
    "  runs on at address 0; exit 1 if there is no such thread or it never ran the program's code";
constexpr DWORD kPatienceMilliseconds = 30000;  // the thread runs the program's own code for ~1% of a frame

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
    if (argc < 2 || argc > 3 || !parseNumber(argv[1], windowValue) || (argc == 3 && !parseNumber(argv[2], priority))) {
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
    while (GetTickCount() - start < kPatienceMilliseconds) {
        if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
            break;
        }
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
        Sleep(0);
    }
    std::fprintf(stderr, "thread_fault: thread %lu never ran the program's own code\n", threadId);
    return 1;
}
