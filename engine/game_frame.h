// The game's frame: what a front end calls once per presented frame.
#pragma once

#include <cstdint>

// Where a frame is drawn. The game asks for the buffer only once it has advanced, right before it
// draws, and gives it back right after, so a front end whose buffer lives on a device holds it
// locked no longer than the drawing takes.
class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    // The top-left pixel of 640x480 pixels of 0x00RRGGBB and the pitch in bytes; null when there
    // is nothing to draw into this frame (the frame then advances undrawn).
    virtual std::uint32_t* lock(std::int32_t& pitch) = 0;
    // Called after the drawing, only when lock gave a buffer.
    virtual void unlock() = 0;
};

// Advances the game by one frame and draws it. frameClock moves on by clockStep (16.16 fixed
// point, 65536 per 1/60 s), KeyState becomes keys (256 bytes indexed by key code, bit 7 set while
// down; keys may be KeyState itself), the first frame builds the screens' tables and enters the
// menu, the LayerList is drawn into the target, and the number keys newly down ask for their
// songs.
void advanceFrame(FrameTarget& target, std::uint32_t clockStep, const std::uint8_t* keys);

// The same into a plain buffer (nothing is drawn when pixels is null).
void advanceFrame(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t clockStep, const std::uint8_t* keys);
