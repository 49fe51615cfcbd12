// The drawing list, the frame clock and the walk that draws the list.
#include "core/layers.h"

void walkLayerList(std::uint32_t* pixels, std::int32_t pitch) {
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
}
