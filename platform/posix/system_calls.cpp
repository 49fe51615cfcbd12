// The POSIX calls behind system_calls.h.
#include "platform/posix/system_calls.h"

#include <dlfcn.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/mman.h>

namespace posix {

void nameThread(std::thread::native_handle_type thread, const char* name) {
    pthread_setname_np(thread, name);
}

void setEnvironment(const char* name, const char* value, bool overwrite) {
    setenv(name, value, overwrite ? 1 : 0);
}

void unsetEnvironment(const char* name) {
    unsetenv(name);
}

void* loadLibrary(const char* name) {
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

void* librarySymbol(void* library, const char* name) {
    return dlsym(library, name);
}

void adviseHugePages(void* memory, std::size_t bytes) {
    madvise(memory, bytes, MADV_HUGEPAGE);
}

}  // namespace posix
