// A stand-in for a DirectX library (ddraw, dinput or dsound) that a test puts beside the game: its
// one entry point, with the real one's arguments, only answers with a code the test looks for, so
// a game that loaded it would log "runtime error #8bad000N". FAKE_LIBRARY picks the library.
#include <windows.h>

#if FAKE_LIBRARY == 1
extern "C" __declspec(dllexport) HRESULT WINAPI DirectDrawCreateEx(void*, void**, const void*, void*) {
    return static_cast<HRESULT>(0x8bad0001u);
}
#elif FAKE_LIBRARY == 2
extern "C" __declspec(dllexport) HRESULT WINAPI DirectInputCreateEx(HINSTANCE, DWORD, const void*, void**, void*) {
    return static_cast<HRESULT>(0x8bad0002u);
}
#elif FAKE_LIBRARY == 3
extern "C" __declspec(dllexport) HRESULT WINAPI DirectSoundCreate(const void*, void**, void*) {
    return static_cast<HRESULT>(0x8bad0003u);
}
#endif
