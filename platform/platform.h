// The platform the game runs on: one host and the three DirectX libraries, installed by the
// program's entry point before the game starts.
#pragma once

#include "platform/crash_report_port.h"
#include "platform/display_device.h"
#include "platform/host.h"
#include "platform/keyboard_device.h"
#include "platform/notice_port.h"
#include "platform/process_port.h"
#include "platform/sound_device.h"
#include "platform/thread_port.h"

namespace platform {

struct Platform {
    Host* host = nullptr;
    ProcessPort* process = nullptr;
    ThreadPort* threads = nullptr;
    NoticePort* notice = nullptr;
    CrashReportPort* crashReports = nullptr;
    DirectDrawLibrary* directDraw = nullptr;
    DirectInputLibrary* directInput = nullptr;
    DirectSoundLibrary* directSound = nullptr;
};

void install(const Platform& platform);

Host& host();
ProcessPort& process();
ThreadPort& threads();
NoticePort& notice();
CrashReportPort& crashReports();
DirectDrawLibrary& directDrawLibrary();
DirectInputLibrary& directInputLibrary();
DirectSoundLibrary& directSoundLibrary();

}  // namespace platform
