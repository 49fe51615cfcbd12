// The drawing list, the frame clock and the walk that draws the list.
#include "core/layers.h"

#include <algorithm>
#include <iterator>

void drawRows(std::uint32_t* pixels, std::int32_t pitch, RowsFn draw) {
    QueuedRows& queued = coreState().queuedRows;
    if (!queued.walking) {
        draw(pixels, pitch, 0, kFrameRows);
        return;
    }
    if (queued.count == static_cast<int>(std::size(queued.passes))) {
        drawQueuedRows(pixels, pitch);
    }
    queued.passes[queued.count++] = draw;
}

void drawQueuedRows(std::uint32_t* pixels, std::int32_t pitch) {
    QueuedRows& queued = coreState().queuedRows;
    for (int top = 0; top < kFrameRows && queued.count > 0; top += kBandRows) {
        const int bottom = std::min(top + kBandRows, kFrameRows);
        for (int pass = 0; pass < queued.count; ++pass) {
            queued.passes[pass](pixels, pitch, top, bottom);
        }
    }
    queued.count = 0;
}

void walkLayerList(std::uint32_t* pixels, std::int32_t pitch) {
    coreState().queuedRows.walking = true;
    // Each slot is read when the walk reaches it, so a layer that rewrites the list changes what
    // runs after it in the same frame.
    for (int slot = 0; slot < 4; ++slot) {
        const LayerFn layer = coreState().LayerList[slot];
        if (layer == nullptr) {
            break;
        }
        if (!isSkipMark(layer)) {
            layer(pixels, pitch);
        }
    }
    drawQueuedRows(pixels, pitch);
    coreState().queuedRows.walking = false;
}
