// The full game's demo: after 20 s on the main menu without a key, a level is played from its
// built-in solution, with DEMO over it, until a key, the level's end or the script's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/play_state.h"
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

// Everything the demo keeps.
struct MenuDemo {
    std::uint32_t idleSince = 0;  // frameClock at the menu's entry or its last key
    int nextLevel = 1;            // the level of the next demo, 1..25 and round
    play::PlayState play;         // the demo's own game; a real game's is not touched
    std::vector<DemoKeyStep> script;
    std::size_t nextStep = 0;
    play::PlayInput held;  // the keys of the script's current step
    bool giveUpHeld = false;
    std::uint32_t frame = 0;  // replay frames played; 0 before the first
    std::uint32_t lastClock = 0;
    std::uint32_t clockCarry = 0;  // clock units drawn but not yet replayed
};
extern MenuDemo menuDemo;

// Starts the next level's replay in the demo's own game, as a new game on that level begins.
void startDemoReplay();

// One frame of the demo: a new key press goes back to the menu (the key goes no further), else
// the replay advances and is drawn with DEMO; a demo that ends goes back to the menu.
void demoLayer(std::uint32_t* pixels, std::int32_t pitch);

// Sets the demo back to its start state.
void resetMenuDemo();
