// The game's frame: clock, key state, the first frame's tables and menu, the layers, the song keys.
#include "engine/game_frame.h"

#include <algorithm>

#include "core/key_state.h"
#include "core/layers.h"
#include "core/music_request.h"
#include "engine/game.h"
#include "screens/lookup_tables.h"
#include "screens/screen_change.h"

namespace {

// The number keys 1..0 ask for songs 2..11; when several are new in one frame the lowest code wins.
void handleMusicKeys() {
    for (std::uint8_t code = key::digit0; code >= key::digit1; --code) {
        if (keyHit(code)) {
            requestSong(code);
        }
    }
}

// A plain buffer as a frame target.
class BufferTarget final : public FrameTarget {
public:
    BufferTarget(std::uint32_t* pixels, std::int32_t pitch) : pixels_(pixels), pitch_(pitch) {}
    std::uint32_t* lock(std::int32_t& pitch) override {
        pitch = pitch_;
        return pixels_;
    }
    void unlock() override {}

private:
    std::uint32_t* pixels_;
    std::int32_t pitch_;
};

}  // namespace

void advanceFrame(FrameTarget& target, std::uint32_t clockStep, const std::uint8_t* keys) {
    if (keys != game().core.KeyState) {
        std::copy(keys, keys + 256, game().core.KeyState);
    }
    game().core.frameClock += clockStep;
    if (game().screens.tablesBuilt == 0) {
        buildLookupTables();
        enterMenu();
        game().screens.tablesBuilt = 0xFFFFFFFF;
    }
    std::int32_t pitch = 0;
    if (std::uint32_t* pixels = target.lock(pitch)) {
        walkLayerList(pixels, pitch);
        target.unlock();
    }
    handleMusicKeys();
}

void advanceFrame(std::uint32_t* pixels, std::int32_t pitch, std::uint32_t clockStep, const std::uint8_t* keys) {
    BufferTarget target{pixels, pitch};
    advanceFrame(target, clockStep, keys);
}
