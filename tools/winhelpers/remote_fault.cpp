// remote_fault: starts a thread at address 0 in the process that owns a window, so that the
// process faults on a thread it did not start itself.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long windowValue = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (argc != 2 || *argv[1] == '\0' || *end != '\0') {
        std::fputs("usage: remote_fault HWND\n  prints \"thread TID\" once the thread has started\n", stderr);
        return 2;
    }
    const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(windowValue));
    DWORD processId = 0;
    if (GetWindowThreadProcessId(window, &processId) == 0) {
        std::fprintf(stderr, "remote_fault: no window %s\n", argv[1]);
        return 1;
    }
    const HANDLE process = OpenProcess(
        PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
        FALSE, processId);
    if (process == nullptr) {
        std::fprintf(stderr, "remote_fault: cannot open process %lu\n", processId);
        return 1;
    }
    DWORD threadId = 0;
    const HANDLE thread = CreateRemoteThread(process, nullptr, 0, nullptr, nullptr, 0, &threadId);
    if (thread == nullptr) {
        std::fprintf(stderr, "remote_fault: CreateRemoteThread failed (%lu)\n", GetLastError());
        CloseHandle(process);
        return 1;
    }
    std::printf("thread %lu\n", threadId);
    CloseHandle(thread);
    CloseHandle(process);
    return 0;
}
