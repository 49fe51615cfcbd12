// The one-line text of a frame's play state that gamesim writes with --state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "play/play_state.h"

namespace play {

// "F screen=S level=L score=N lives=N runner=C,R,MODE crystals=K henchmen=LIST holes=LIST":
// F the frame number, S the screen (menu, story, credits, records, entry, level), C,R the cell
// holding a sprite's centre, henchmen items "C,R,MODE" and holes items "C,R" joined by ';', or
// '-' for an empty list. No line end.
std::string formatStateLine(std::uint32_t frame, std::string_view screen, const PlayState& state);

}  // namespace play
