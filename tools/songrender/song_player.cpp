// songrender --play: renders ticks ahead of the audio device and queues them to SDL, a few at a
// time, while it reads keys and redraws the status line.
#include "tools/songrender/song_player.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "music/tone_generator.h"
#include "tools/songrender/quiet_alsa.h"
#include "tools/songrender/song_renderer.h"
#include "tools/songrender/terminal_keys.h"

namespace {

constexpr std::uint32_t kTickBytes = kFramesPerTick * 4;
constexpr std::uint32_t kQueuedTicks = 10;  // 200 ms ahead of the device

// The audio device, closed and SDL's audio shut down on every way out.
class AudioDevice {
public:
    bool open(std::string& error) {
        quietAlsaErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initialised = true;
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16LSB;
        wanted.channels = 2;
        wanted.samples = 1024;
        SDL_AudioSpec obtained{};
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device == 0) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }
    ~AudioDevice() {
        if (device != 0) {
            SDL_CloseAudioDevice(device);
        }
        if (initialised) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    SDL_AudioDeviceID id() const { return device; }

private:
    bool initialised = false;
    SDL_AudioDeviceID device = 0;
};

std::string statusLine(const SongRenderer& renderer, int positions, std::uint64_t heardTicks, bool paused) {
    char text[160];
    std::uint64_t centiseconds = heardTicks * 2;
    std::snprintf(text, sizeof text, "position %d/%d  row %d  %llu:%02llu.%02llu  loop %d%s", renderer.position() + 1,
                  positions, renderer.row(), static_cast<unsigned long long>(centiseconds / 6000),
                  static_cast<unsigned long long>(centiseconds / 100 % 60),
                  static_cast<unsigned long long>(centiseconds % 100), renderer.loops(), paused ? "  paused" : "");
    return text;
}

}  // namespace

int playSong(const SongChoice& song, std::uint32_t mutedChannels, std::uint64_t skippedTicks,
             std::optional<std::uint64_t> ticks, std::ostream& status, bool statusShown, std::ostream& err) {
    AudioDevice audio;
    std::string error;
    if (!audio.open(error)) {
        err << "songrender: no audio device to play on (" << error << ")\n";
        return 1;
    }
    TerminalKeys keys;
    SongRenderer renderer(song, mutedChannels);
    while (renderer.ticks() < skippedTicks && renderer.nextTick()) {
    }
    int positions = song.bytes.size() > 49 ? song.bytes[49] : 0;
    bool paused = false;
    bool started = false;
    bool rendering = true;
    std::uint32_t lastStatus = 0;
    std::string shown;
    int result = 0;
    while (!TerminalKeys::interrupted()) {
        Key key = keys.read(rendering ? 2 : 10);
        if (key == Key::quit) {
            break;
        }
        if (key == Key::pause) {
            paused = !paused;
            SDL_PauseAudioDevice(audio.id(), paused ? 1 : 0);
        } else if (key == Key::next && rendering) {
            SDL_ClearQueuedAudio(audio.id());
            renderer.skipToNextPosition();
        }
        std::uint32_t queued = SDL_GetQueuedAudioSize(audio.id());
        while (rendering && queued < kQueuedTicks * kTickBytes) {
            if ((ticks && renderer.ticks() - skippedTicks >= *ticks) || !renderer.nextTick()) {
                rendering = false;
                break;
            }
            if (SDL_QueueAudio(audio.id(), renderer.player().mix.MixBlock, kTickBytes) != 0) {
                err << "songrender: the audio device took no samples (" << SDL_GetError() << ")\n";
                return 1;
            }
            queued += kTickBytes;
        }
        if (!started && !paused) {
            SDL_PauseAudioDevice(audio.id(), 0);  // the first ticks are queued: start
            started = true;
        }
        if (statusShown && SDL_GetTicks() - lastStatus >= 100) {
            lastStatus = SDL_GetTicks();
            std::uint64_t heard = renderer.ticks() - std::min<std::uint64_t>(renderer.ticks(), queued / kTickBytes);
            std::string line = statusLine(renderer, positions, heard, paused);
            status << "\r" << line << (line.size() < shown.size() ? std::string(shown.size() - line.size(), ' ') : "")
                   << std::flush;
            shown = line;
        }
        if (!rendering && queued == 0) {
            // Let the device play out what it already took from the queue.
            SDL_Delay(60);
            break;
        }
    }
    if (statusShown && !shown.empty()) {
        status << "\n" << std::flush;
    }
    if (renderer.faulted()) {
        err << "songrender: " << song.label << ": " << renderer.faultMessage() << "\n";
        result = 2;
    }
    return result;
}
