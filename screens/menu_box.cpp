// The menu box layer: key bindings, then frame, darkened interior, pulsing highlight and text.
#include "screens/menu_box.h"

#include "core/key_state.h"
#include "core/layers.h"
#include "screens/game_progress.h"
#include "screens/menu_idle.h"
#include "screens/text_drawing.h"

namespace {

constexpr int kFrameThickness = 5;

// The large font's metrics, asked from the drawer itself.
std::int32_t largeLineHeight() {
    return static_cast<std::int32_t>(
        reinterpret_cast<std::uintptr_t>(drawGlyphLarge(nullptr, 1, textCode::newline, 0)));
}
std::int32_t largeAdvance() {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(drawGlyphLarge(nullptr, 1, ' ', 0)) /
                                     sizeof(std::uint32_t));
}

void handleKeys(MenuBox& box) {
    if (box.selected == 0) {
        for (int code = 0; code < 256; ++code) {
            if (keyHit(static_cast<std::uint8_t>(code))) {
                box.bindings[0].action();
                return;
            }
        }
        return;
    }
    for (const MenuBinding* binding = box.bindings; binding->action != nullptr; ++binding) {
        for (const std::uint8_t code : binding->keys) {
            if (code != 0 && keyHit(code)) {
                binding->action();
                break;
            }
        }
        if (screensState().currentMenuBox != &box) {
            return;
        }
    }
}

void fillRect(std::uint32_t* pixels, std::int32_t pitch, int left, int top, int width, int height,
              std::uint32_t colour) {
    for (int y = top; y < top + height; ++y) {
        std::uint32_t* row = pixelAt(pixels, pitch, left, y);
        for (int x = 0; x < width; ++x) {
            row[x] = colour;
        }
    }
}

// The box's two row passes, four pixels at a time so that the compiler's block vectorizer makes
// each group one vector operation, then the pixels left over.
void halveRow(std::uint32_t* row, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        for (int k = 0; k < 4; ++k) {
            row[x + k] >>= 1;
        }
    }
    for (; x < width; ++x) {
        row[x] >>= 1;
    }
}

void addToRow(std::uint32_t* row, int width, std::uint32_t add) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        for (int k = 0; k < 4; ++k) {
            row[x + k] += add;
        }
    }
    for (; x < width; ++x) {
        row[x] += add;
    }
}

}  // namespace

void drawMenuBox(const MenuBox& box, std::uint32_t* pixels, std::int32_t pitch) {
    const MenuBoxGeometry g = measureMenuBox(box);
    const int outerLeft = g.left - kFrameThickness;
    const int outerWidth = g.width + 2 * kFrameThickness;
    fillRect(pixels, pitch, outerLeft, g.top - kFrameThickness, outerWidth, kFrameThickness, box.colour);
    fillRect(pixels, pitch, outerLeft, g.top + g.height, outerWidth, kFrameThickness, box.colour);
    fillRect(pixels, pitch, outerLeft, g.top, kFrameThickness, g.height, box.colour);
    fillRect(pixels, pitch, g.left + g.width, g.top, kFrameThickness, g.height, box.colour);

    for (int y = g.top; y < g.top + g.height; ++y) {
        halveRow(pixelAt(pixels, pitch, g.left, y), g.width);
    }

    const std::int32_t lineHeight = largeLineHeight();
    const int textTop = g.top + lineHeight / 2;
    if (box.selected != 0) {
        // Bits 15 to 22 of the clock as a signed byte, folded into 0..127 and back.
        const auto s = static_cast<std::int8_t>(coreState().frameClock >> 15);
        const std::uint32_t v = s >= 0 ? static_cast<std::uint32_t>(s) : static_cast<std::uint32_t>(-s - 1);
        const std::uint32_t add = v * 0x010101;
        const int bandTop = textTop + lineHeight * static_cast<int>(box.selected - 1);
        for (int y = bandTop; y < bandTop + lineHeight; ++y) {
            addToRow(pixelAt(pixels, pitch, g.left, y), g.width, add);
        }
    }

    drawText(pixelAt(pixels, pitch, g.left + largeAdvance(), textTop), pitch, box.text, box.colour);
}

MenuBoxGeometry measureMenuBox(const MenuBox& box) {
    int longest = 0;
    int count = 0;
    int lines = 1;
    for (const char* p = box.text; *p != 0; ++p) {
        const auto byte = static_cast<std::uint8_t>(*p);
        if (byte == textCode::newline) {
            ++lines;
            count = 0;
        } else if (byte >= 32 && byte <= 127) {
            ++count;
        }
        if (count > longest) {
            longest = count;
        }
    }
    MenuBoxGeometry g{};
    g.columns = longest + 2;
    g.lines = lines;
    g.width = largeAdvance() * g.columns;
    g.height = largeLineHeight() * (lines + 1);
    g.left = box.x - g.width / 2;
    g.top = box.y;
    return g;
}

void menuBoxLayer(std::uint32_t* pixels, std::int32_t pitch) {
    ScreensState& screens = screensState();
    handleKeys(*screens.currentMenuBox);
    drawMenuBox(*screens.currentMenuBox, pixels, pitch);
    if (screens.currentMenuBox == &screens.mainMenuBox) {
        watchMenuIdle();
    }
}

void menuActivate() {
    screensState().currentMenuBox->bindings[screensState().currentMenuBox->selected - 1].action();
}

void menuUp() {
    MenuBox& box = *screensState().currentMenuBox;
    box.selected -= 1;
    if (box.selected < box.firstItem) {
        box.selected = box.firstItem;
    }
}

void menuDown() {
    MenuBox& box = *screensState().currentMenuBox;
    box.selected += 1;
    if (box.selected > box.lastItem) {
        box.selected = box.lastItem;
    }
}

void menuNoAction() {}
