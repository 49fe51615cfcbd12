// Stand-ins for the application frame's pieces the screens call, until they are on this branch.
#include <cstdarg>
#include <cstdio>

#include "app/app.h"
#include "app/event_log.h"
#include "display/keyboard.h"
#include "display/layers.h"
#include "fake_host.h"

LayerFn LayerList[4] = {};
std::uint32_t frameClock = 0;
std::uint8_t KeyState[256] = {};
std::uint8_t KeyLatch[256] = {};

bool keyHit(std::uint8_t code) {
    const std::uint8_t now = KeyState[code];
    const std::uint8_t before = KeyLatch[code];
    KeyLatch[code] = now;
    return (now & 0x80) != 0 && (before & 0x80) == 0;
}

void logPrintf(const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    fakeHost().logText += text;
}

platform::Result logRuntimeError(platform::Result code, const char*) { return code; }
void stopThread(platform::ThreadHandle) {}
void quitGame() { fakeHost().postMessage(nullptr, 0x10, 0, 0); }
