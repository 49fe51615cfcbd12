// menuDemoWndProc: the three message boxes, closing on every other command, the press cursor.
#include "menu_demo.h"
#include "menu_commands.h"
#include "menu_demo_texts.h"

namespace {

// The cursor loaded by the latest left-button press. Every press loads the file anew; the
// cursor of the press before is destroyed once the new one is set, so that presses do not pile
// up cursor objects for the life of the program.
HCURSOR pressCursor = nullptr;

void showPressCursor() {
    HCURSOR loaded = LoadCursorFromFileA(menudemo::pressCursorFile);
    SetCursor(loaded);
    if (pressCursor != nullptr && pressCursor != loaded) {
        DestroyCursor(pressCursor);
    }
    pressCursor = loaded;
}

void showBox(const char* text) {
    MessageBoxA(nullptr, text, menudemo::title, MB_OK);
}

}  // namespace

LRESULT CALLBACK menuDemoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_LBUTTONDOWN:
        showPressCursor();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case MENU_DEMO_NEW:
            showBox(menudemo::textNew);
            break;
        case MENU_DEMO_OPEN:
            showBox(menudemo::textOpen);
            break;
        case MENU_DEMO_ABOUT:
            showBox(menudemo::textAbout);
            break;
        default:  // E&xit and any other identifier, whatever sent it
            DestroyWindow(window);
            break;
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
