// The installed platform.
#include "platform/platform.h"

namespace platform {

namespace {
Platform installed;
}

void install(const Platform& platform) { installed = platform; }

Host& host() { return *installed.host; }
DirectDrawLibrary& directDrawLibrary() { return *installed.directDraw; }
DirectInputLibrary& directInputLibrary() { return *installed.directInput; }
DirectSoundLibrary& directSoundLibrary() { return *installed.directSound; }
RecordsFile* recordsFile() { return installed.records; }

}  // namespace platform
