// Stand-in for the screens until they land: the menu is one test layer, a moving gradient.
#include "display/layers.h"
#include "music/music_request.h"
#include "screens/screen_flow.h"

std::uint32_t score = 0;
std::uint32_t lives = 0;
std::uint32_t levelNumber = 0;
const LevelData* decodedLevel = nullptr;
std::int32_t startColumn = 0;
std::int32_t startRow = 0;
const MenuBox* currentMenuBox = nullptr;

namespace {
void testLayer(std::uint32_t* pixels, std::int32_t pitch) {
    const std::uint32_t phase = frameClock >> 16;
    for (int y = 0; y < 480; ++y) {
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 640; ++x) {
            row[x] = ((static_cast<std::uint32_t>(x) + phase) & 0xFF) << 16 | (static_cast<std::uint32_t>(y) & 0xFF) << 8;
        }
    }
}
}  // namespace

void enterMenu() {
    requestSong(8);
    LayerList[0] = testLayer;
}
void enterCredits() {}
void enterStory() {}
void startGame() {}
