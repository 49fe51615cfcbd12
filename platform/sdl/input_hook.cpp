// The one input hook of the native game's run.
#include "platform/sdl/input_hook.h"

#include <atomic>

namespace sdl {

namespace {
std::atomic<InputHook*> installed{nullptr};
}

InputHook* inputHook() {
    return installed.load(std::memory_order_acquire);
}

void setInputHook(InputHook* hook) {
    installed.store(hook, std::memory_order_release);
}

}  // namespace sdl
