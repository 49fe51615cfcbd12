// The JavaScript calls of the browser platform, written inline (EM_JS); each forwards to the
// page's script (Module.page, set up by page/game.js).
#include "platform/web/browser.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(double, jsPageMilliseconds, (), { return performance.now(); });
EM_JS(std::uint32_t, jsAnimationFrames, (), { return Module.page.animationFrames >>> 0; });
EM_JS(void, jsShowPicture, (const std::uint32_t* pixels, std::int32_t pitch), {
    Module.page.showPicture(HEAPU32, pixels >>> 2, pitch >>> 2);
});
EM_JS(void, jsShowFrameNumber, (std::uint32_t frame), { Module.page.showFrameNumber(frame >>> 0); });
EM_JS(void, jsShowStateLine, (std::uint32_t frame, const char* line), {
    Module.page.showStateLine(frame >>> 0, UTF8ToString(line));
});
EM_JS(std::uint32_t, jsStopFrame, (), { return Math.min(Module.page.stopFrame, 0xFFFFFFFF) >>> 0; });
EM_JS(void, jsBindKeyState, (std::uint8_t* keys), {
    Module.page.bindKeyState(function() { return HEAPU8; }, keys);
});
EM_JS(void, jsAddKeyCode, (const char* domCode, int code), { Module.page.keyCodes[UTF8ToString(domCode)] = code; });
EM_JS(void, jsQueueAudio, (const std::uint8_t* bytes, std::size_t size), {
    Module.page.queueAudio(HEAP16, bytes >>> 1, size >>> 1);
});
EM_JS(void, jsLogToConsole, (const char* line), { Module.page.log(UTF8ToString(line)); });
EM_JS(void, jsShowMessage, (const char* caption, const char* text), {
    Module.page.showMessage(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(void, jsGameEnded, (int exitCode), { Module.page.gameEnded(exitCode); });
EM_JS(char*, jsPageParameter, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});
EM_JS(char*, jsReadStorage, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        return value === null ? 0 : allocateUTF8(value);
    } catch (error) {
        return 0;
    }
});
EM_JS(int, jsWriteStorage, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_JS(int, jsRemoveStorage, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (error) {
        return 0;
    }
});
// clang-format on

namespace web {

namespace {

// A string the page allocated with malloc, taken over; false for none.
bool takeString(char* text, std::string& value) {
    if (text == nullptr) {
        return false;
    }
    value = text;
    std::free(text);
    return true;
}

}  // namespace

double pageMilliseconds() {
    return jsPageMilliseconds();
}

std::uint32_t animationFrames() {
    return jsAnimationFrames();
}

void yieldToPage(double milliseconds) {
    emscripten_sleep(static_cast<unsigned>(milliseconds));
}

void showPicture(const std::uint32_t* pixels, std::int32_t pitch) {
    jsShowPicture(pixels, pitch);
}

void showFrameNumber(std::uint32_t frame) {
    jsShowFrameNumber(frame);
}

void showStateLine(std::uint32_t frame, const std::string& line) {
    jsShowStateLine(frame, line.c_str());
}

std::uint32_t stopFrame() {
    return jsStopFrame();
}

void bindKeyState(std::uint8_t* keys) {
    jsBindKeyState(keys);
}

void addKeyCode(const char* domCode, std::uint8_t code) {
    jsAddKeyCode(domCode, code);
}

void queueAudio(const std::uint8_t* bytes, std::size_t size) {
    jsQueueAudio(bytes, size);
}

void logToConsole(const std::string& line) {
    jsLogToConsole(line.c_str());
}

void showMessage(const std::string& caption, const std::string& text) {
    jsShowMessage(caption.c_str(), text.c_str());
}

void gameEnded(int exitCode) {
    jsGameEnded(exitCode);
}

std::string pageParameter(const char* name) {
    std::string value;
    takeString(jsPageParameter(name), value);
    return value;
}

bool readStorage(const std::string& key, std::string& value) {
    return takeString(jsReadStorage(key.c_str()), value);
}

bool writeStorage(const std::string& key, const std::string& value) {
    return jsWriteStorage(key.c_str(), value.c_str()) != 0;
}

bool removeStorage(const std::string& key) {
    return jsRemoveStorage(key.c_str()) != 0;
}

}  // namespace web
