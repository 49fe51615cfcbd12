// The installed platform.
#include "platform/platform.h"

namespace platform {

namespace {
Platform installed;
}

void install(const Platform& platform) { installed = platform; }

Host& host() { return *installed.host; }
ProcessPort& process() { return *installed.process; }
ThreadPort& threads() { return *installed.threads; }
NoticePort& notice() { return *installed.notice; }
CrashReportPort& crashReports() { return *installed.crashReports; }
DirectDrawLibrary& directDrawLibrary() { return *installed.directDraw; }
DirectInputLibrary& directInputLibrary() { return *installed.directInput; }
DirectSoundLibrary& directSoundLibrary() { return *installed.directSound; }

}  // namespace platform
