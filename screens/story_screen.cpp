// The story page layer and its text.
#include "screens/story_screen.h"

#include "display/keyboard.h"
#include "display/layers.h"
#include "screens/lookup_tables.h"
#include "screens/screen_flow.h"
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

void storyLayer(std::uint32_t* pixels, std::int32_t pitch) {
    // Blue moves down 4 rows and red up 8 rows per 1/60 s; both repeat every 1024 rows.
    for (std::uint32_t r = 0; r < 480; ++r) {
        const std::uint32_t a = ((frameClock >> 14) + 480 - r) & 1023;
        const std::uint32_t b = (821 - (frameClock >> 13) - r) & 1023;
        const std::uint32_t colour = (SineTable[b] >> 26) << 16 | (SineTable[a] >> 26);
        std::uint32_t* row = pixelAt(pixels, pitch, 0, static_cast<int>(r));
        for (int x = 0; x < 640; ++x) {
            row[x] = colour;
        }
    }

    glyphDrawer = drawGlyphSmall;
    drawText(pixelAt(pixels, pitch, 8, 2), pitch, storyText, 0x00FF00);
    glyphDrawer = drawGlyphLarge;

    for (int code = 0; code < 256; ++code) {
        if (keyHit(static_cast<std::uint8_t>(code))) {
            startGame();
            return;
        }
    }
}
