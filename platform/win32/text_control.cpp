// Appending to a text control: directly on the control's own thread, handed over from any other.
#include "platform/win32/text_control.h"

#include <deque>
#include <string>

#include "platform/win32/thread_records.h"
#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

struct HandedOverLine {
    HWND control = nullptr;
    std::string text;
};

// The lines written by other threads that the control's thread has not appended yet, oldest
// first, and the lock that guards them (never held while a message is sent).
class HandedOverLines {
public:
    HandedOverLines() { InitializeCriticalSection(&lock_); }

    void push(HWND control, const char* text) {
        EnterCriticalSection(&lock_);
        lines_.push_back(HandedOverLine{control, text});
        LeaveCriticalSection(&lock_);
    }

    bool pop(HandedOverLine& line) {
        EnterCriticalSection(&lock_);
        const bool any = !lines_.empty();
        if (any) {
            line = std::move(lines_.front());
            lines_.pop_front();
        }
        LeaveCriticalSection(&lock_);
        return any;
    }

    // The control has gone: its lines are lost.
    void dropFor(HWND control) {
        EnterCriticalSection(&lock_);
        std::erase_if(lines_, [control](const HandedOverLine& line) { return line.control == control; });
        LeaveCriticalSection(&lock_);
    }

private:
    CRITICAL_SECTION lock_{};
    std::deque<HandedOverLine> lines_;
};

HandedOverLines handedOver;

// Moves the selection to the end of the text and replaces it with the line.
void appendNow(HWND control, const char* text) {
    SendMessageA(control, EM_SETSEL, static_cast<WPARAM>(-2), static_cast<LPARAM>(-2));
    SendMessageA(control, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

void appendHandedOverText() {
    HandedOverLine line;
    while (handedOver.pop(line)) {
        appendNow(line.control, line.text.c_str());
    }
}

void Win32Host::appendToTextControl(platform::WindowHandle controlHandle, const char* text) {
    const HWND control = toWindow(controlHandle);
    const DWORD owner = GetWindowThreadProcessId(control, nullptr);
    if (owner == GetCurrentThreadId()) {
        // Lines that other threads wrote earlier go first.
        appendHandedOverText();
        appendNow(control, text);
        return;
    }
    if (owner == 0) {
        return;  // the control no longer exists: the line is lost, as a sent message would be
    }
    PlatformCall call;
    handedOver.push(control, text);
    if (PostMessageA(GetParent(control), kAppendHandedOverText, 0, 0) == 0) {
        handedOver.dropFor(control);
    }
}

}  // namespace win32
