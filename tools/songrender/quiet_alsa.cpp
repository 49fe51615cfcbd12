// Keeps the ALSA library's own error lines off standard error: SDL reports why the device could
// not be opened, in one line, and songrender prints that.
#include "tools/songrender/quiet_alsa.h"

#include <dlfcn.h>

namespace {

// The library's error handler type: file, line, function, error number, then a printf format.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaErrors() {
    // The library SDL will load; when it is not there, there is nothing to quiet. The handle is
    // kept, so the library (and the handler set in it) stays loaded after SDL lets it go.
    static void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        return;
    }
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"))) {
        set(&ignoreAlsaError);
    }
}
