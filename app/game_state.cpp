// The one routine that sets every process-wide game record back to its start state.
#include "app/game_state.h"

#include <algorithm>
#include <iterator>

#include "app/app.h"
#include "app/sound_stream.h"
#include "core/music_request.h"
#include "engine/game.h"

namespace {

template <typename Record>
void zeroFill(Record& record) {
    record = Record{};
}

template <typename Element, std::size_t count>
void zeroFill(Element (&records)[count]) {
    std::fill(std::begin(records), std::end(records), Element{});
}

}  // namespace

void resetGameState() {
    startGameAnew();

    // application frame
    currentApp = nullptr;
    currentSoundEngine = nullptr;
}
