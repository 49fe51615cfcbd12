// How the runner, the henchmen and the holes move through time.
#include "play/play_motion.h"

#include "play/path_search.h"

namespace play {

void settleModes(PlayState&) {}

Outcome advancePlay(PlayState&, std::uint32_t, const PlayInput&) { return Outcome::none; }

}  // namespace play
