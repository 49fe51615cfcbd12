// stopThread, through the host port.
#include "app/stop_thread.h"

#include "platform/platform.h"

void stopThread(platform::ThreadHandle thread) {
    if (thread != nullptr) {
        platform::host().stopThread(thread);
    }
}
