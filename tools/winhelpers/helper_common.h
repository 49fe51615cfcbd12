// Shared bits of the Win32 test helpers: handles and hex on the command line, plain output.
#pragma once

#include <windows.h>

#include <string>

namespace winhelpers {

// Puts stdout and stderr in binary mode, so lines end in "\n" alone.
void setUpOutput();

// Reads a handle or number written in hex ("0x1234") or decimal; false if it is neither.
bool parseNumber(const char* text, unsigned long& value);
bool parseWindow(const char* text, HWND& window);

// "0x0001004A": how the helpers print every handle.
std::string formatHandle(const void* handle);
std::string formatHandle(HWND window);

// Bytes as upper-case hex pairs without separators, and back; fromHex is false on bad input.
std::string toHex(const std::string& bytes);
bool fromHex(const std::string& hex, std::string& bytes);

// The text of a window or control via WM_GETTEXTLENGTH and WM_GETTEXT, with a time limit so that
// a hung program cannot hang the helper; false if the window did not answer.
bool readWindowText(HWND window, std::string& text);

// Prints "helper: message" on stderr and gives back the exit code 2 (usage) or 1 (not found).
int usageError(const char* helper, const char* usage);
int failure(const char* helper, const std::string& message);

}  // namespace winhelpers
