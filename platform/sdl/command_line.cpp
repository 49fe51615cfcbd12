// The command line of the Linux gameapp, gameapp-early and gameapp-full, read with CLI11.
#include "platform/sdl/command_line.h"

#include <CLI/CLI.hpp>

#include <utility>
#include <vector>

#include "game_version.h"

namespace sdl {

namespace {

constexpr const char* kKeys =
    "Keys: Up and Down choose on the menu, Enter or Space runs the choice, Escape quits. Any key\n"
    "leaves the credits (to the menu) and the story page (to level 1); on the level screen any key\n"
    "steps to the next level, Space held stops the stepping (not in gameapp-early), Escape goes back to the menu. 1 to "
    "0\n"
    "change the music on the menu. Alt+Enter switches between the window and full screen; Alt+F4\n"
    "ends the game. The event log goes to standard error.\n";

constexpr const char* kFullGameKeys =
    "The full game: collect every crystal of a level, then climb to the top row for the next one.\n"
    "Henchmen chase the runner; a dug hole traps them. Each level waits, with nothing moving,\n"
    "until the first arrow, keypad or Ctrl key.\n"
    "Keys on a level:\n"
    "  arrows, keypad 4 6 8 2   walk, climb, go hand over hand on a bar; Down drops from a bar\n"
    "  Ctrl+Left, Ctrl+Right    dig the brick diagonally below on that side (standing on ground,\n"
    "                           the cell beside free)\n"
    "  Space                    pause and resume\n"
    "  G                        give up: the runner loses a life and the level starts again\n"
    "                           (the way out when he is walled in)\n"
    "  Escape                   end the game\n"
    "On the main menu: Up and Down choose, Enter runs the choice (START GAME, RECORDS: the ten best\n"
    "scores, CREDITS, QUIT GAME), Escape quits; 1 to 0 change the music. A game whose score makes\n"
    "the records asks for three letters (type them, or Up/Down and Left/Right; Enter ends).\n"
    "Everywhere: Alt+Enter switches between the window and full screen; Alt+F4 ends the game.\n"
    "A gamepad: the d-pad and the left stick are the arrows, X and B dig left and right, Y gives\n"
    "up, Start pauses and chooses (Enter on the name entry), Back is Escape. The settings file\n"
    "$XDG_CONFIG_HOME/gameapp/gameapp.conf binds the play keys and the buttons (see --config).\n"
    "The event log goes to standard error.\n";

// A command line that does not run the game: its action and the text to show.
CommandLine answer(CommandLine::Action action, std::string text) {
    CommandLine line;
    line.action = action;
    line.text = std::move(text);
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, const std::string& program, bool fullGame) {
    CLI::App cli{fullGame ? "Plays the full game, in which the runner is played, in a window with sound (SDL2)."
                          : "Plays the game in a window with sound (SDL2).",
                 program};
    cli.footer(fullGame ? kFullGameKeys : kKeys);
    cli.set_version_flag("--version", program + " " + GAME_VERSION);
    CommandLine result;
    cli.add_option("--scale", result.scale, "window size in whole multiples of 640x480, 1 to 4 (default 1)")
        ->check(CLI::Range(1, 4));
    CLI::Option* refreshOption =
        cli.add_option("--refresh", result.refreshRate,
                       "pace the game and step its clock at HZ refreshes a second, 1 to 1000, whatever the display\n"
                       "reports (default: the display's rate, 60 when it reports none)")
            ->type_name("HZ")
            ->check(CLI::Range(1, 1000));
    cli.add_flag("--fullscreen", result.fullScreen,
                 "start in full screen, as Alt+Enter at the start does (Alt+Enter goes back to the window)");
    CLI::Option* levelsOption = nullptr;
    std::vector<CLI::Option*> fileOptions;
    CLI::Option* startLevelOption = nullptr;
    CLI::Option* replayOption = nullptr;
    CLI::Option* recordOption = nullptr;
    if (fullGame) {
        levelsOption = cli.add_option("--levels", result.levelsPath,
                                      "play the 25 levels of this file instead of the built-in ones (their notation:\n"
                                      "comment lines, then 'level N' and 20 rows of 30 cells each)");
        startLevelOption =
            cli.add_option("--start-level", result.startLevel, "start a new game on level N (1 to 25) at once")
                ->check(CLI::Range(1, 25));
        recordOption = cli.add_option("--record", result.recordPath,
                                      "write the game as it is played to FILE (replayed with --replay FILE or\n"
                                      "gamesim --replay FILE); written when the game ends")
                           ->type_name("FILE");
        replayOption = cli.add_option("--replay", result.replayPath,
                                      "play the recording FILE in the window, with its levels, start level and\n"
                                      "refresh rate; any key ends it; the records file is left alone")
                           ->type_name("FILE");
        fileOptions = {levelsOption, recordOption, replayOption,
                       cli.add_option("--state", result.statePath,
                                      "write the play state of each drawn frame to FILE, one line a frame, as\n"
                                      "gamesim --state does")
                           ->type_name("FILE"),
                       cli.add_option("--config", result.configPath,
                                      "read the settings from FILE instead of $XDG_CONFIG_HOME/gameapp/gameapp.conf\n"
                                      "(written with every setting at its default when missing)")
                           ->type_name("FILE")};
    }
    // CLI11 takes the arguments after the program's name in reverse order.
    std::vector<std::string> arguments;
    for (int i = argc - 1; i >= 1; --i) {
        arguments.emplace_back(argv[i]);
    }
    try {
        cli.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        return answer(CommandLine::Action::help, cli.help());
    } catch (const CLI::CallForVersion& version) {
        return answer(CommandLine::Action::version, std::string(version.what()) + "\n");
    } catch (const CLI::ParseError& error) {
        return answer(CommandLine::Action::refuse, program + ": " + error.what() + "\n" + cli.help());
    }
    for (CLI::Option* option : fileOptions) {
        if (*option && option->as<std::string>().empty()) {
            return answer(CommandLine::Action::refuse,
                          program + ": " + option->get_name() + ": expected a file name\n" + cli.help());
        }
    }
    result.scaleGiven = cli.count("--scale") > 0;
    if (replayOption != nullptr && *replayOption) {
        for (CLI::Option* taken : {levelsOption, startLevelOption, refreshOption, recordOption}) {
            if (*taken) {
                return answer(CommandLine::Action::refuse, program +
                                                               ": --replay takes the levels, the start level and the "
                                                               "refresh rate from the recording: " +
                                                               taken->get_name() + " cannot go with it\n" + cli.help());
            }
        }
    }
    return result;
}

}  // namespace sdl
