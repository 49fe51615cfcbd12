// The platform the game runs on: one host, the three DirectX libraries and, for the full game, the
// records file, installed by the program's entry point before the game starts.
#pragma once

#include "platform/display_device.h"
#include "platform/host.h"
#include "platform/keyboard_device.h"
#include "platform/records_file.h"
#include "platform/sound_device.h"

namespace platform {

struct Platform {
    Host* host = nullptr;
    DirectDrawLibrary* directDraw = nullptr;
    DirectInputLibrary* directInput = nullptr;
    DirectSoundLibrary* directSound = nullptr;
    RecordsFile* records = nullptr;  // none: the records are kept in memory only
};

void install(const Platform& platform);

Host& host();
DirectDrawLibrary& directDrawLibrary();
DirectInputLibrary& directInputLibrary();
DirectSoundLibrary& directSoundLibrary();
// The records file, or null when there is none.
RecordsFile* recordsFile();

}  // namespace platform
