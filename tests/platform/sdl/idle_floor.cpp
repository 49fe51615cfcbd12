// The least an SDL2 program showing what the game shows can cost: a 640x480 window at 60 frames a
// second paced by absolute deadlines 1/60 s apart; each frame it fills the window's own surface
// with one colour and presents it (with SDL's framebuffer acceleration off, so no texture stands
// behind the surface); an audio device at 44100 Hz, 16-bit stereo, with a 1024-frame callback
// writing silence. measure.sh runs it beside the game. Ends on closing the window, on Escape, on
// SIGINT or SIGTERM, or after SECONDS when given.
// Usage: idle_floor [SECONDS]
#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int64_t kFrameNanoseconds = 1'000'000'000 / 60;

void writeSilence(void*, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
}

std::int64_t now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

void sleepUntil(std::int64_t deadline) {
    timespec time{};
    time.tv_sec = static_cast<time_t>(deadline / 1'000'000'000);
    time.tv_nsec = static_cast<long>(deadline % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &time, nullptr) != 0) {
        // interrupted: sleep on to the same deadline
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "idle_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        std::fprintf(stderr, "idle_floor: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = writeSilence;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio == 0) {
        std::fprintf(stderr, "idle_floor: no audio: %s\n", SDL_GetError());
    } else {
        SDL_PauseAudioDevice(audio, 0);
    }

    const std::int64_t start = now();
    const std::int64_t end = seconds > 0 ? start + static_cast<std::int64_t>(seconds * 1e9) : INT64_MAX;
    std::int64_t deadline = start;
    for (bool running = true; running && deadline < end;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
                running = false;
            }
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface != nullptr && surface->format->BytesPerPixel != 4) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x40, 0x80));
            SDL_UpdateWindowSurface(window);
        } else if (surface != nullptr && SDL_LockSurface(surface) == 0) {
            const Uint32 colour = SDL_MapRGB(surface->format, 0x20, 0x40, 0x80);
            for (int y = 0; y < surface->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    row[x] = colour;
                }
            }
            SDL_UnlockSurface(surface);
            SDL_UpdateWindowSurface(window);
        }
        deadline += kFrameNanoseconds;
        // After a stall the pace starts again from now rather than drawing the missed frames.
        if (now() - deadline > kFrameNanoseconds) {
            deadline = now();
        }
        sleepUntil(deadline);
    }
    if (audio != 0) {
        SDL_CloseAudioDevice(audio);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
