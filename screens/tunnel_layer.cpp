// The tunnel background: inverse distance times a sine band per row, mirrored across the centre.
#include "screens/tunnel_layer.h"

#include "display/layers.h"
#include "screens/lookup_tables.h"

std::int32_t tunnelPhase = 0;

void tunnelLayer(std::uint32_t* pixels, std::int32_t pitch) {
    tunnelPhase -= 4;
    const auto phase = static_cast<std::uint32_t>(tunnelPhase);
    const std::int32_t* distances = InvDistTable;
    for (int y = 0; y < 480; ++y) {
        // Four rows share one slot: bits 2 to 11 of phase - 480 + y.
        const std::uint64_t s = SineTable[((phase - 480 + static_cast<std::uint32_t>(y)) >> 2) & 1023];
        std::uint32_t* row = pixelAt(pixels, pitch, 0, y);
        for (int x = 0; x < 320; ++x) {
            const auto p = static_cast<std::uint32_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(distances[x])) * s) >> 32);
            const std::uint32_t colour = (p | p << 9 | p << 18) & 0x00FEFEFF;
            row[x] = colour;
            row[639 - x] = colour;
        }
        distances += kInvDistColumns;
    }
}
