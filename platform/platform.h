// The platform the game runs on: one port for each system the game uses (the process and its
// time, threads and the lock, windows and their messages, the windowed-mode notice, the crash
// report), the three DirectX libraries and, for the full game, the records file, installed by the
// program's entry point before the game starts.
#pragma once

#include "platform/crash_report_port.h"
#include "platform/display_device.h"
#include "platform/keyboard_device.h"
#include "platform/notice_port.h"
#include "platform/process_port.h"
#include "platform/records_file.h"
#include "platform/sound_device.h"
#include "platform/thread_port.h"
#include "platform/window_port.h"

namespace platform {

struct Platform {
    ProcessPort* process = nullptr;
    ThreadPort* threads = nullptr;
    WindowPort* windows = nullptr;
    NoticePort* notice = nullptr;
    CrashReportPort* crashReports = nullptr;
    DirectDrawLibrary* directDraw = nullptr;
    DirectInputLibrary* directInput = nullptr;
    DirectSoundLibrary* directSound = nullptr;
    RecordsFile* records = nullptr;  // none: the records are kept in memory only
};

void install(const Platform& platform);

ProcessPort& process();
ThreadPort& threads();
WindowPort& windows();
NoticePort& notice();
CrashReportPort& crashReports();
DirectDrawLibrary& directDrawLibrary();
DirectInputLibrary& directInputLibrary();
DirectSoundLibrary& directSoundLibrary();
// The records file, or null when there is none.
RecordsFile* recordsFile();

}  // namespace platform
