// The full game's demo: after 20 s on the main menu without a key, a level is played from its
// built-in solution, with DEMO over it, until a key, the level's end or the script's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/play_state.h"
#include "screens/screens_state.h"
#include "screens/demo_play.h"
#include "screens/demo_script.h"
#include "screens/menu_idle.h"

// The main menu waits this long without a key before the demo.
inline constexpr std::uint32_t kMenuIdleTime = play::kClockPerSecond * 20;

// The replay advances the rules by the clock step of a 60 Hz frame, the step the solutions were
// played with; a drawn frame plays as many replay frames as its clock delta holds.
inline constexpr std::uint32_t kReplayStep = 0x3C0000u / 60;

// A replay past its script's last line ends this long after it, unless the level is completing.
inline constexpr std::uint32_t kScriptEndFrames = 60;

// Starts the next level's replay in the demo's own game, as a new game on that level begins.
void startDemoReplay();

// One frame of the demo: a new key press goes back to the menu (the key goes no further), else
// the replay advances and is drawn with DEMO; a demo that ends goes back to the menu.
void demoLayer(std::uint32_t* pixels, std::int32_t pitch);
