// The story page: a moving red and blue gradient under the story in small green letters.
#pragma once

#include <cstdint>

// 19 lines joined by newlines, 557 bytes before its terminating 0.
extern const char storyText[];

// Draws the page and starts the game at the first newly pressed key.
void storyLayer(std::uint32_t* pixels, std::int32_t pitch);
