// Silencing the ALSA library's error lines before SDL opens an audio device.
#pragma once

// Sets an ALSA error handler that prints nothing, when the ALSA library is installed; call before
// SDL's audio starts. SDL_GetError still says why a device could not be opened.
void quietAlsaErrors();
