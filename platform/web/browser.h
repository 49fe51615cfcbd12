// The page's side of the browser platform: the few JavaScript calls the port makes (the page's
// script, page/game.js, keeps the canvas, the keys, the audio queue and the storage).
#pragma once

#include <cstdint>
#include <string>

namespace web {

// Milliseconds of the page's monotonic clock.
double pageMilliseconds();
// How many animation frames the page has seen; it counts them itself.
std::uint32_t animationFrames();
// Gives the page control for about this many milliseconds (0: one turn of its event loop).
void yieldToPage(double milliseconds);

// Shows a 640x480 picture of 0x00RRGGBB pixels, `pitch` bytes a row, on the canvas.
void showPicture(const std::uint32_t* pixels, std::int32_t pitch);
// The test mode's frame count on the page, the play state drawn in that frame (the full game),
// and the frame the page holds the game at (0xFFFFFFFF: none).
void showFrameNumber(std::uint32_t frame);
void showStateLine(std::uint32_t frame, const std::string& line);
std::uint32_t stopFrame();

// Hands the page the 256 bytes of key state it writes as keys go down and up, and the key codes
// it may set, by DOM code (KeyboardEvent.code).
void bindKeyState(std::uint8_t* keys);
void addKeyCode(const char* domCode, std::uint8_t code);

// Queues played audio (16-bit stereo at 44,100 Hz) for the page's Web Audio output.
void queueAudio(const std::uint8_t* bytes, std::size_t size);

// One line of the event log, for the browser's console.
void logToConsole(const std::string& line);
// A message box, shown on the page; the game goes on.
void showMessage(const std::string& caption, const std::string& text);
// The page learns that the game has ended with this exit code.
void gameEnded(int exitCode);

// The page's URL parameter (empty when absent).
std::string pageParameter(const char* name);

// localStorage: false when the item is absent (or storage is off).
bool readStorage(const std::string& key, std::string& value);
bool writeStorage(const std::string& key, const std::string& value);
bool removeStorage(const std::string& key);

}  // namespace web
