// The menu box layer: key bindings, then frame, darkened interior, pulsing highlight and text.
#include "screens/menu_box.h"

#include <algorithm>

#include "core/key_state.h"
#include "core/layers.h"
#include "screens/game_progress.h"
#include "screens/menu_idle.h"
#include "screens/processor_features.h"
#include "screens/text_drawing.h"

#if SCREENS_X86_PATHS
#include <immintrin.h>
#endif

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

// Rows from..to - 1 of a rectangle's columns left to left + width - 1, as far as they lie within
// rows top..bottom - 1.
template <typename RowFn>
void forRows(std::uint32_t* pixels, std::int32_t pitch, int left, int from, int to, int top, int bottom, RowFn rowFn) {
    for (int y = std::max(from, top); y < std::min(to, bottom); ++y) {
        rowFn(pixelAt(pixels, pitch, left, y));
    }
}

void fillRow(std::uint32_t* row, int width, std::uint32_t colour) {
    for (int x = 0; x < width; ++x) {
        row[x] = colour;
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

#if SCREENS_X86_PATHS

// The two row passes eight pixels at a time. Each pixel's new value depends only on its old one,
// so the last group, read before any other is written, ends at the row's last pixel and may
// overlap the group before it. Rows under eight pixels take the plain loops.
__attribute__((target("avx2"))) SCREENS_REALIGN_STACK void halveRowAvx2(std::uint32_t* row, int width) {
    if (width < 8) {
        halveRow(row, width);
        return;
    }
    auto* last = reinterpret_cast<__m256i*>(row + width - 8);
    const __m256i lastBefore = _mm256_loadu_si256(last);
    for (int x = 0; x < width - 8; x += 8) {
        auto* group = reinterpret_cast<__m256i*>(row + x);
        _mm256_storeu_si256(group, _mm256_srli_epi32(_mm256_loadu_si256(group), 1));
    }
    _mm256_storeu_si256(last, _mm256_srli_epi32(lastBefore, 1));
}

__attribute__((target("avx2"))) SCREENS_REALIGN_STACK void addToRowAvx2(std::uint32_t* row, int width,
                                                                        std::uint32_t add) {
    if (width < 8) {
        addToRow(row, width, add);
        return;
    }
    const __m256i addend = _mm256_set1_epi32(static_cast<int>(add));
    auto* last = reinterpret_cast<__m256i*>(row + width - 8);
    const __m256i lastBefore = _mm256_loadu_si256(last);
    for (int x = 0; x < width - 8; x += 8) {
        auto* group = reinterpret_cast<__m256i*>(row + x);
        _mm256_storeu_si256(group, _mm256_add_epi32(_mm256_loadu_si256(group), addend));
    }
    _mm256_storeu_si256(last, _mm256_add_epi32(lastBefore, addend));
}

#endif

struct BoxRowPasses {
    void (*halve)(std::uint32_t* row, int width);
    void (*add)(std::uint32_t* row, int width, std::uint32_t add);
};

const BoxRowPasses& boxRowPasses() {
#if SCREENS_X86_PATHS
    static const BoxRowPasses passes =
        processorFeatures().avx2 ? BoxRowPasses{halveRowAvx2, addToRowAvx2} : BoxRowPasses{halveRow, addToRow};
#else
    static const BoxRowPasses passes{halveRow, addToRow};
#endif
    return passes;
}

// The row pass of a box: the frame, the halved interior, the brightened highlight.
void boxRows(std::uint32_t* pixels, std::int32_t pitch, int top, int bottom) {
    const BoxRows& b = screensState().boxRows;
    const BoxRowPasses& passes = boxRowPasses();
    const int outerLeft = b.left - kFrameThickness;
    const auto fill = [&b](std::uint32_t* row) { fillRow(row, b.width + 2 * kFrameThickness, b.colour); };
    const auto side = [&b](std::uint32_t* row) { fillRow(row, kFrameThickness, b.colour); };
    forRows(pixels, pitch, outerLeft, b.top - kFrameThickness, b.top, top, bottom, fill);
    forRows(pixels, pitch, outerLeft, b.top + b.height, b.top + b.height + kFrameThickness, top, bottom, fill);
    forRows(pixels, pitch, outerLeft, b.top, b.top + b.height, top, bottom, side);
    forRows(pixels, pitch, b.left + b.width, b.top, b.top + b.height, top, bottom, side);
    forRows(pixels, pitch, b.left, b.top, b.top + b.height, top, bottom,
            [&b, &passes](std::uint32_t* row) { passes.halve(row, b.width); });
    forRows(pixels, pitch, b.left, b.bandTop, b.bandBottom, top, bottom,
            [&b, &passes](std::uint32_t* row) { passes.add(row, b.width, b.add); });
}

}  // namespace

// The frame and the rows are a row pass, so that the box halves the rows the layers under it have
// just drawn; the text goes over them once every pass queued before has drawn all its rows.
void drawMenuBox(const MenuBox& box, std::uint32_t* pixels, std::int32_t pitch) {
    const MenuBoxGeometry g = measureMenuBox(box);
    const std::int32_t lineHeight = largeLineHeight();
    const int textTop = g.top + lineHeight / 2;
    BoxRows& rows = screensState().boxRows;
    rows = {g.left, g.top, g.width, g.height, box.colour, 0, 0, 0};
    if (box.selected != 0) {
        // Bits 15 to 22 of the clock as a signed byte, folded into 0..127 and back.
        const auto s = static_cast<std::int8_t>(coreState().frameClock >> 15);
        const std::uint32_t v = s >= 0 ? static_cast<std::uint32_t>(s) : static_cast<std::uint32_t>(-s - 1);
        rows.add = v * 0x010101;
        rows.bandTop = textTop + lineHeight * static_cast<int>(box.selected - 1);
        rows.bandBottom = rows.bandTop + lineHeight;
    }
    drawRows(pixels, pitch, boxRows);
    drawQueuedRows(pixels, pitch);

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
