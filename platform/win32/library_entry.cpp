// Finding a DirectX library's entry point by name at run time.
#include "platform/win32/directx_libraries.h"

namespace win32 {

FARPROC findLibraryEntry(const char* library, const char* entry) {
    const HMODULE module = LoadLibraryA(library);
    if (module == nullptr) {
        return nullptr;
    }
    return GetProcAddress(module, entry);
}

}  // namespace win32
