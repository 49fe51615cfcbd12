// The requests the frame thread hands to the sound thread.
#include "music/music_request.h"

std::atomic<std::uint8_t> musicRequest{0};
std::atomic<bool> soundEffectsOn{true};
std::atomic<std::uint8_t> effectRequests{0};

void requestEffect(SoundEffect effect) {
    if (soundEffectsOn.load(std::memory_order_relaxed)) {
        effectRequests.fetch_or(static_cast<std::uint8_t>(1u << static_cast<unsigned>(effect)),
                                std::memory_order_relaxed);
    }
}
