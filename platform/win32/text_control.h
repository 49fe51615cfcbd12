// Appending to the event log's text control from any thread without waiting for the control's own.
#pragma once

#include <windows.h>

namespace win32 {

// The private message that tells a window's thread to append the lines handed over for the text
// controls it owns. Posted to the control's parent; the real window procedure answers it.
inline constexpr UINT kAppendHandedOverText = WM_APP + 0x2A;

// On the control's own thread: appends whatever other threads handed over, in order.
void appendHandedOverText();

}  // namespace win32
