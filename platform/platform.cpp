// The installed platform.
#include "platform/platform.h"

namespace platform {

namespace {
Platform installed;
}

void install(const Platform& platform) {
    installed = platform;
}

ProcessPort& process() {
    return *installed.process;
}
ThreadPort& threads() {
    return *installed.threads;
}
WindowPort& windows() {
    return *installed.windows;
}
NoticePort& notice() {
    return *installed.notice;
}
CrashReportPort& crashReports() {
    return *installed.crashReports;
}
DirectDrawLibrary& directDrawLibrary() {
    return *installed.directDraw;
}
DirectInputLibrary& directInputLibrary() {
    return *installed.directInput;
}
DirectSoundLibrary& directSoundLibrary() {
    return *installed.directSound;
}
RecordsFile* recordsFile() {
    return installed.records;
}

}  // namespace platform
