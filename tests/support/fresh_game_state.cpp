// Linked into a test program that has no fakes of its own to put back: every test starts from
// the game's start state.
#include "tests/support/fresh_game_state.h"

namespace {
const bool registered = testsupport::startEveryTestAfresh();
}  // namespace
