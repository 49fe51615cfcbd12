// Finding a DirectX library's entry point by name at run time, from the system folder only.
#include "platform/win32/directx_libraries.h"

#include <string>

namespace win32 {

namespace {

// Loads a library by name from the system folder only, never from the program's folder or the
// current one, where a library of the same name may have been put by accident (an unzipped
// download) or on purpose. Windows without the LOAD_LIBRARY_SEARCH_* flags refuses the flag with
// ERROR_INVALID_PARAMETER; there the library is named by its full path in the system folder.
HMODULE loadSystemLibrary(const char* library) {
    if (const HMODULE module = LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return module;
    }
    if (GetLastError() != ERROR_INVALID_PARAMETER) {
        return nullptr;
    }
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::string path = std::string(folder, length) + "\\" + library;
    return LoadLibraryA(path.c_str());
}

}  // namespace

FARPROC findLibraryEntry(const char* library, const char* entry) {
    const HMODULE module = loadSystemLibrary(library);
    if (module == nullptr) {
        return nullptr;
    }
    return GetProcAddress(module, entry);
}

}  // namespace win32
