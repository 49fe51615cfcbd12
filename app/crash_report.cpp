// The crash report.
#include "app/crash_report.h"

#include "app/app.h"
#include "app/sound_stream.h"
#include "app/video_modes.h"
#include "engine/game.h"
#include "core/wsprintf_format.h"
#include "platform/platform.h"

namespace {
constexpr std::uint32_t kIconError = 0x10;  // MB_ICONERROR
}

std::size_t formatCrashText(char* buffer, std::size_t capacity, const platform::CrashContext& context) {
    const std::uint32_t where = context.address != 0 ? context.address : context.esp;
    return formatWsprintfArgs(buffer, capacity,
                              "\nexecution failure #%X at %08X:\neax=%08X  ecx=%08X  edx=%08X  ebx=%08X\n"
                              "esp=%08X  ebp=%08X  esi=%08X  edi=%08X\n",
                              context.code, where, context.eax, context.ecx, context.edx, context.ebx, context.esp,
                              context.ebp, context.esi, context.edi);
}

std::int32_t crashReport(const platform::CrashContext& context) {
    char text[1024];
    formatCrashText(text, sizeof text, context);
    platform::WindowPort& windows = platform::windows();
    if (game().currentApp != nullptr) {
        windows.showWindow(game().currentApp->window, platform::sw::hide);
        shutDownDisplay(*game().currentApp);
    }
    if (game().currentSoundEngine != nullptr) {
        shutDownSound(*game().currentSoundEngine);
    }
    windows.showCursor(true);
    platform::crashReports().messageBox(nullptr, text, "test", kIconError);
    return 1;
}
