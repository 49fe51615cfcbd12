// The story page layer and its text.
#include "screens/story_screen.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/key_state.h"
#include "core/layers.h"
#include "screens/lookup_tables.h"
#include "screens/screen_change.h"
#include "screens/text_drawing.h"

const char storyText[] =
    "         EVIL VORNO THE BHAAL\n"
    "    HAS CAPTURED ALL TAI CHI CRYSTALS\n"
    "       AND TRIES TO ENTOMB THEM.\n"
    "\n"
    "   THIS PROBABLY WILL RUIN THE BEING.\n"
    "\n"
    "             FORTUNATELLY,\n"
    "      FAIR ZEN-DO MASTER THE K0RA\n"
    "    IS HERE TO MAKE THE RESTITUTION.\n"
    "WITH THE HELP OF GODS & SOME NICE TRICK\n"
    "HE TRANSMITTED HIMSELF TO BHAAL'S LAIR.\n"
    "         BUT THERE'S A FLOOD\n"
    "   OF EVIL'S HENCHMANS ON HIS WAY...\n"
    "\n"
    "       DON'T BE A LAME SPECTATOR\n"
    "            OF THIS SCENE!\n"
    "  USE ARROW KEYS TO DIRECT THE RUNNER.\n"
    "  AND THERE'S CTRL KEY TO HACK AROUND.\n"
    "       GOOD LUCK, YOU'LL NEED IT!";

namespace {

constexpr int kTextLeft = 8;
constexpr int kTextTop = 2;

// Rows first to last of the two sine bands: blue moves down 4 rows and red up 8 rows per 1/60 s;
// both repeat every 1024 rows.
void fillBands(std::uint32_t* pixels, std::int32_t pitch, int first, int last) {
    for (int y = first; y <= last; ++y) {
        const auto r = static_cast<std::uint32_t>(y);
        const std::uint32_t a = ((coreState().frameClock >> 14) + 480 - r) & 1023;
        const std::uint32_t b = (821 - (coreState().frameClock >> 13) - r) & 1023;
        const std::uint32_t colour = (screensState().SineTable[b] >> 26) << 16 | (screensState().SineTable[a] >> 26);
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 640; ++x) {
            row[x] = colour;
        }
    }
}

}  // namespace

// The text is ORed onto the bands line by line, each line as soon as the rows down to the next
// line's top are filled, while those rows are still in the cache. The text has no colour codes,
// so drawing it line by line draws what drawing it whole would.
void storyLayer(std::uint32_t* pixels, std::int32_t pitch) {
    screensState().glyphDrawer = drawGlyphSmall;
    const auto lineHeight =
        static_cast<int>(reinterpret_cast<std::uintptr_t>(drawGlyphSmall(nullptr, 1, textCode::newline, 0)));
    int filled = -1;  // the last row filled
    int top = kTextTop;
    char line[sizeof storyText];
    for (const char* start = storyText; *start != 0;) {
        const char* end = start;
        while (*end != 0 && *end != '\n') {
            ++end;
        }
        const int bottom = top + lineHeight - 1 < 479 ? top + lineHeight - 1 : 479;
        fillBands(pixels, pitch, filled + 1, bottom);
        filled = bottom;
        const auto length = static_cast<std::size_t>(end - start);
        std::memcpy(line, start, length);
        line[length] = 0;
        drawText(pixelAt(pixels, pitch, kTextLeft, top), pitch, line, 0x00FF00);
        top += lineHeight;
        start = *end == 0 ? end : end + 1;
    }
    fillBands(pixels, pitch, filled + 1, 479);
    screensState().glyphDrawer = drawGlyphLarge;

    for (int code = 0; code < 256; ++code) {
        if (keyHit(static_cast<std::uint8_t>(code))) {
            startGame();
            return;
        }
    }
}
