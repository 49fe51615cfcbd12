// The window-system vocabulary shared by the game and the platforms: handles, rectangles,
// messages and the numbers the game uses from them.
#pragma once

#include <cstdint>

namespace platform {

struct WindowTag;
struct ThreadTag;
struct LockTag;
struct DeviceContextTag;

using WindowHandle = WindowTag*;  // a window; null = none
using ThreadHandle = ThreadTag*;  // a thread started through the thread port; null = none
using LockHandle = LockTag*;      // the one critical section
using DeviceContextHandle = DeviceContextTag*;

using WParam = std::uintptr_t;
using LParam = std::uintptr_t;

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One message taken from the calling thread's queue.
struct Message {
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// The part of a window's next position that the game reads and changes before it is applied.
struct WindowPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::uint32_t flags = 0;
};

// Window messages the game handles or sends.
namespace wm {
inline constexpr std::uint32_t create = 0x0001;
inline constexpr std::uint32_t destroy = 0x0002;
inline constexpr std::uint32_t move = 0x0003;
inline constexpr std::uint32_t activate = 0x0006;
inline constexpr std::uint32_t setFont = 0x0030;
inline constexpr std::uint32_t close = 0x0010;
inline constexpr std::uint32_t getMinMaxInfo = 0x0024;
inline constexpr std::uint32_t windowPosChanging = 0x0046;
inline constexpr std::uint32_t windowPosChanged = 0x0047;
inline constexpr std::uint32_t ncCreate = 0x0081;
inline constexpr std::uint32_t size = 0x0005;
inline constexpr std::uint32_t user = 0x0400;
}  // namespace wm

// Text-control messages.
namespace em {
inline constexpr std::uint32_t setSel = 0x00B1;
inline constexpr std::uint32_t replaceSel = 0x00C2;
inline constexpr std::uint32_t limitText = 0x00C5;
}  // namespace em

// Window styles.
namespace ws {
inline constexpr std::uint32_t popup = 0x80000000;
inline constexpr std::uint32_t child = 0x40000000;
inline constexpr std::uint32_t minimize = 0x20000000;
inline constexpr std::uint32_t visible = 0x10000000;
inline constexpr std::uint32_t caption = 0x00C00000;
inline constexpr std::uint32_t vScroll = 0x00200000;
inline constexpr std::uint32_t sysMenu = 0x00080000;
inline constexpr std::uint32_t minimizeBox = 0x00020000;
}  // namespace ws

// SetWindowPos flags.
namespace swp {
inline constexpr std::uint32_t noSize = 0x0001;
inline constexpr std::uint32_t noMove = 0x0002;
inline constexpr std::uint32_t noZOrder = 0x0004;
inline constexpr std::uint32_t frameChanged = 0x0020;
inline constexpr std::uint32_t showWindow = 0x0040;
inline constexpr std::uint32_t hideWindow = 0x0080;
}  // namespace swp

// ShowWindow commands.
namespace sw {
inline constexpr int hide = 0;
inline constexpr int show = 5;
}  // namespace sw

inline constexpr std::int32_t kUseDefault = static_cast<std::int32_t>(0x80000000u);  // CW_USEDEFAULT

inline std::uint32_t lowWord(WParam value) {
    return static_cast<std::uint32_t>(value & 0xFFFF);
}
inline std::uint32_t highWord(WParam value) {
    return static_cast<std::uint32_t>((value >> 16) & 0xFFFF);
}

}  // namespace platform
