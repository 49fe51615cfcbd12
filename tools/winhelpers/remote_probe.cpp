// runProbe: runs a query of winprobe.dll inside the process that owns a window.
#include "remote_probe.h"

#include "probe_protocol.h"

#include <cstring>

namespace winhelpers {

namespace {

constexpr DWORD threadTimeoutMs = 10000;

class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Runs `start`(parameter) as a thread of `process` and gives back its exit code.
bool runRemoteThread(HANDLE process, LPTHREAD_START_ROUTINE start, void* parameter, DWORD& exitCode,
                     std::string& error) {
    Handle thread(CreateRemoteThread(process, nullptr, 0, start, parameter, 0, nullptr));
    if (thread.get() == nullptr) {
        error = "CreateRemoteThread failed with error " + std::to_string(GetLastError());
        return false;
    }
    if (WaitForSingleObject(thread.get(), threadTimeoutMs) != WAIT_OBJECT_0) {
        error = "the remote thread did not end within " + std::to_string(threadTimeoutMs) + " ms";
        return false;
    }
    GetExitCodeThread(thread.get(), &exitCode);
    return true;
}

std::string libraryPath() {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    std::size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder + probeLibraryName;
}

}  // namespace

bool runProbe(HWND window, const std::string& request, std::string& answer, std::string& error) {
    DWORD processId = 0;
    if (GetWindowThreadProcessId(window, &processId) == 0) {
        error = "no such window";
        return false;
    }
    Handle process(OpenProcess(
        PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
        FALSE, processId));
    if (process.get() == nullptr) {
        error = "cannot open process " + std::to_string(processId);
        return false;
    }

    // The probe's entry lies at the same offset from the library's base in both processes.
    std::string path = libraryPath();
    HMODULE local = LoadLibraryA(path.c_str());
    FARPROC localEntry = local != nullptr ? GetProcAddress(local, probeEntryName) : nullptr;
    if (localEntry == nullptr) {
        error = "cannot load " + path;
        return false;
    }
    ULONG_PTR entryOffset = reinterpret_cast<ULONG_PTR>(localEntry) - reinterpret_cast<ULONG_PTR>(local);

    char mappingName[64];
    probeMappingName(GetCurrentProcessId(), mappingName);
    Handle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, probeMappingSize, mappingName));
    if (mapping.get() == nullptr) {
        error = "cannot create the file mapping";
        return false;
    }
    auto* shared = static_cast<char*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, probeMappingSize));
    if (shared == nullptr || request.size() >= probeAnswerOffset) {
        error = "cannot map the exchange area";
        return false;
    }
    std::memset(shared, 0, probeMappingSize);
    std::memcpy(shared, request.c_str(), request.size() + 1);

    void* remotePath =
        VirtualAllocEx(process.get(), nullptr, path.size() + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool ok =
        remotePath != nullptr && WriteProcessMemory(process.get(), remotePath, path.c_str(), path.size() + 1, nullptr);
    if (!ok) {
        error = "cannot write into process " + std::to_string(processId);
    }

    auto* kernel = GetModuleHandleA("kernel32.dll");
    auto loadLibrary =
        reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(GetProcAddress(kernel, "LoadLibraryA")));
    auto freeLibrary =
        reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(GetProcAddress(kernel, "FreeLibrary")));

    DWORD remoteBase = 0;
    if (ok) {
        ok = runRemoteThread(process.get(), loadLibrary, remotePath, remoteBase, error);
        if (ok && remoteBase == 0) {
            error = "the process could not load " + path;
            ok = false;
        }
    }
    DWORD probeResult = 1;
    if (ok) {
        auto entry = reinterpret_cast<LPTHREAD_START_ROUTINE>(remoteBase + entryOffset);
        ok =
            runRemoteThread(process.get(), entry,
                            reinterpret_cast<void*>(static_cast<ULONG_PTR>(GetCurrentProcessId())), probeResult, error);
    }
    if (remoteBase != 0) {
        DWORD ignored = 0;
        std::string freeError;
        runRemoteThread(process.get(), freeLibrary, reinterpret_cast<void*>(static_cast<ULONG_PTR>(remoteBase)),
                        ignored, freeError);
    }
    if (remotePath != nullptr) {
        VirtualFreeEx(process.get(), remotePath, 0, MEM_RELEASE);
    }
    if (ok) {
        shared[probeMappingSize - 1] = '\0';
        answer = shared + probeAnswerOffset;
        if (probeResult != 0) {
            error = answer.empty() ? "the probe failed" : answer;
            ok = false;
        }
    }
    UnmapViewOfFile(shared);
    FreeLibrary(local);
    return ok;
}

}  // namespace winhelpers
