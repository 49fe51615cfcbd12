// The window class "KP5$wnd", its real window procedure, windows, their positions and styles.
#include <atomic>

#include "platform/win32/text_control.h"
#include "platform/win32/thread_records.h"
#include "platform/win32/win32_host.h"

namespace win32 {

namespace {

constexpr char kClassName[] = "KP5$wnd";
static_assert(sizeof(WNDCLASSEXA) == 48, "the class record is registered with its 32-bit size");

std::atomic<platform::WindowProcedure> gameWindowProcedure{nullptr};

// Hands every message of the class to the game's window procedure; the platform's own message
// (handed-over log text) is answered here and never reaches the game.
LRESULT CALLBACK realWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAppendHandedOverText) {
        appendHandedOverText();
        return 0;
    }
    const platform::WindowProcedure procedure = gameWindowProcedure.load(std::memory_order_relaxed);
    if (procedure == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return procedure(fromWindow(window), message, wParam, lParam);
}

}  // namespace

void Win32Host::registerWindowClass(platform::WindowProcedure procedure) {
    gameWindowProcedure.store(procedure, std::memory_order_relaxed);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = 0;
    windowClass.lpfnWndProc = realWindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kClassName;
    windowClass.hIconSm = LoadIconA(nullptr, IDI_WINLOGO);
    RegisterClassExA(&windowClass);
}

platform::WindowHandle Win32Host::createWindow(std::uint32_t exStyle, const char* className, const char* title,
                                               std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width,
                                               std::int32_t height, platform::WindowHandle parent, void* creationData) {
    return fromWindow(CreateWindowExA(exStyle, className, title, style, x, y, width, height, toWindow(parent), nullptr,
                                      GetModuleHandleA(nullptr), creationData));
}

void* Win32Host::creationData(platform::LParam ncCreateParameter) {
    return reinterpret_cast<const CREATESTRUCTA*>(ncCreateParameter)->lpCreateParams;
}

void Win32Host::setWindowUserData(platform::WindowHandle window, void* data) {
    SetWindowLongA(toWindow(window), GWL_USERDATA, static_cast<LONG>(reinterpret_cast<std::intptr_t>(data)));
}

void* Win32Host::windowUserData(platform::WindowHandle window) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(GetWindowLongA(toWindow(window), GWL_USERDATA)));
}

std::intptr_t Win32Host::defaultWindowProcedure(platform::WindowHandle window, std::uint32_t message,
                                                platform::WParam wParam, platform::LParam lParam) {
    return DefWindowProcA(toWindow(window), message, wParam, static_cast<LPARAM>(lParam));
}

platform::WindowPos Win32Host::readWindowPos(platform::LParam windowPos) {
    const auto& pos = *reinterpret_cast<const WINDOWPOS*>(windowPos);
    return platform::WindowPos{pos.x, pos.y, pos.cx, pos.cy, pos.flags};
}

void Win32Host::writeWindowPos(platform::LParam windowPos, const platform::WindowPos& value) {
    auto& pos = *reinterpret_cast<WINDOWPOS*>(windowPos);
    pos.x = value.x;
    pos.y = value.y;
    pos.cx = value.cx;
    pos.cy = value.cy;
    pos.flags = value.flags;
}

platform::Rect Win32Host::clientRect(platform::WindowHandle window) {
    PlatformCall call;
    RECT rect{};
    GetClientRect(toWindow(window), &rect);
    return platform::Rect{rect.left, rect.top, rect.right, rect.bottom};
}

platform::Rect Win32Host::windowRect(platform::WindowHandle window) {
    PlatformCall call;
    RECT rect{};
    GetWindowRect(toWindow(window), &rect);
    return platform::Rect{rect.left, rect.top, rect.right, rect.bottom};
}

platform::Point Win32Host::clientToScreen(platform::WindowHandle window, platform::Point point) {
    PlatformCall call;
    POINT value{point.x, point.y};
    ClientToScreen(toWindow(window), &value);
    return platform::Point{value.x, value.y};
}

void Win32Host::setWindowStyle(platform::WindowHandle window, std::uint32_t style) {
    PlatformCall call;
    SetWindowLongA(toWindow(window), GWL_STYLE, static_cast<LONG>(style));
}

void Win32Host::setWindowPos(platform::WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t cx,
                             std::int32_t cy, std::uint32_t flags) {
    PlatformCall call;
    SetWindowPos(toWindow(window), nullptr, x, y, cx, cy, flags);
}

void Win32Host::showWindow(platform::WindowHandle window, int command) {
    PlatformCall call;
    ShowWindow(toWindow(window), command);
}

bool Win32Host::isIconic(platform::WindowHandle window) {
    PlatformCall call;
    return IsIconic(toWindow(window)) != 0;
}

void Win32Host::postMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                            platform::LParam lParam) {
    PlatformCall call;
    PostMessageA(toWindow(window), message, wParam, static_cast<LPARAM>(lParam));
}

std::intptr_t Win32Host::sendMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                                     platform::LParam lParam) {
    PlatformCall call;
    return SendMessageA(toWindow(window), message, wParam, static_cast<LPARAM>(lParam));
}

void Win32Host::postQuitMessage(int exitCode) {
    PostQuitMessage(exitCode);
}

int Win32Host::getMessage(platform::Message& message) {
    const BOOL result = GetMessageA(&lastMessage_, nullptr, 0, 0);
    message = platform::Message{fromWindow(lastMessage_.hwnd), lastMessage_.message, lastMessage_.wParam,
                                static_cast<platform::LParam>(lastMessage_.lParam)};
    return result;
}

namespace {

MSG wholeMessage(const MSG& last, const platform::Message& message) {
    if (fromWindow(last.hwnd) == message.window && last.message == message.message && last.wParam == message.wParam &&
        static_cast<platform::LParam>(last.lParam) == message.lParam) {
        return last;
    }
    MSG whole{};
    whole.hwnd = toWindow(message.window);
    whole.message = message.message;
    whole.wParam = message.wParam;
    whole.lParam = static_cast<LPARAM>(message.lParam);
    return whole;
}

}  // namespace

void Win32Host::translateMessage(const platform::Message& message) {
    const MSG whole = wholeMessage(lastMessage_, message);
    TranslateMessage(&whole);
}

void Win32Host::dispatchMessage(const platform::Message& message) {
    const MSG whole = wholeMessage(lastMessage_, message);
    DispatchMessageA(&whole);
}

}  // namespace win32
