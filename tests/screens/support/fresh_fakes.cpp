// Every screen test starts from the game's start state with the fake host set back and installed.
#include "fake_host.h"
#include "tests/support/fresh_game_state.h"

namespace {
const bool registered = testsupport::startEveryTestAfresh(startFakeHostAfresh);
}  // namespace
