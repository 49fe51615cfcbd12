// The song request the frame thread hands to the sound thread.
#include "core/music_request.h"

std::atomic<std::uint8_t> musicRequest{0};
