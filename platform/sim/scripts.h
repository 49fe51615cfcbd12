// The inputs of a simulated run: the desktop mode, the key script and the fault script.
#pragma once

#include <array>
#include <istream>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

struct DisplayMode {
    std::uint32_t width = 1024;
    std::uint32_t height = 768;
    std::uint32_t bitsPerPixel = 32;
    std::uint32_t refreshRate = 60;  // 0: the driver reports none
};

// "WxHxBPP@HZ"; nothing when the text is not such a mode.
std::optional<DisplayMode> parseDisplayMode(const std::string& text);

// Reads a decimal number of digits only (no sign, no spaces) into `value`: notANumber for any
// other text, outOfRange for a number outside [minimum, maximum] (however many digits it has).
enum class NumberProblem { none, notANumber, outOfRange };
NumberProblem parseDecimal(const std::string& text, std::uint64_t minimum, std::uint64_t maximum, std::uint64_t& value);

inline constexpr std::uint64_t kMaxFrame = 0xFFFFFFFF;  // frame numbers are 32-bit
inline constexpr std::uint64_t kMaxCount = 0x7FFFFFFF;  // fault counts

// From the keyboard poll of the pass that draws frame `frame` on, exactly `down` keys are down.
struct KeyStep {
    std::uint32_t frame = 0;
    std::vector<std::uint8_t> down;
};

enum class FaultKind {
    // start-up
    noDirectDraw,
    noDirectInput,
    noDirectSound,
    directDrawCreateFail,
    directInputCreateFail,
    keyboardCreateFail,
    keyboardFormatFail,
    keyboardCoopFail,
    displayCoopFail,
    primaryFail,
    backBufferFail,
    pageLockFail,
    clipperFail,
    fullScreenModeFail,
    directSoundCreateFail,
    directSoundCoopFail,
    soundBufferFail,
    // while running
    scanLineUnsupported,
    wrongMode,
    desktop,
    unusable,
    surfaceLost,
    blitFail,
    lockFail,
    pollFail,
    hidden,
    minimize,
    focusLoss,
    soundLockFail,
    soundLost,
    closeLog,
    crash,
    move,
};

struct Fault {
    std::uint32_t frame = 0;  // takes effect at the start of the pass that would draw this frame
    FaultKind kind = FaultKind::noDirectDraw;
    std::optional<std::uint32_t> count;
    DisplayMode mode;    // for `desktop`
    std::int32_t x = 0;  // for `move`: the window's new top-left corner
    std::int32_t y = 0;
};

// A bad script line: the message names the file and the line.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<KeyStep> parseKeyScript(const std::string& path);
std::vector<Fault> parseFaultScript(const std::string& path);
// The same from a stream; `name` stands for the file in messages.
std::vector<KeyStep> parseKeyScript(std::istream& script, const std::string& name);
std::vector<Fault> parseFaultScript(std::istream& script, const std::string& name);

// The key code of a key name or a 0x.. code; nothing for an unknown name.
std::optional<std::uint8_t> keyCodeByName(const std::string& name);

// Fault names with the result codes the simulated calls return for them, for --help.
std::string faultHelp();

}  // namespace sim
