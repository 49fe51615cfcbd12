// The requests the frame thread hands to the sound thread.
#include "core/music_request.h"

std::atomic<bool> soundEffectsOn{true};
std::atomic<std::uint8_t> effectRequests{0};
