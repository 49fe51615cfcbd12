// menuDemoMain: the window class, the window with its menu bar, and the message loop.
#include "menu_demo.h"
#include "menu_demo_texts.h"

int WINAPI menuDemoMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
    (void)previousInstance;
    (void)commandLine;
    (void)showCommand;  // the window always starts in its normal, shown state

    // Field by field: the program has no C runtime, so nothing may turn this into a memset call.
    static_assert(sizeof(WNDCLASSEXA) == 48, "the class record is 48 bytes");
    WNDCLASSEXA windowClass;
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = menuDemoWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorFromFileA(menudemo::classCursorFile);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOWFRAME + 1);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = menudemo::className;
    windowClass.hIconSm = nullptr;
    RegisterClassExA(&windowClass);

    HMENU menu = LoadMenuA(instance, menudemo::menuName);
    HWND window =
        CreateWindowExA(WS_EX_CLIENTEDGE, menudemo::className, menudemo::title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    // Only 0 (the quit message) ends the loop; -1 goes on like any other result.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) != 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
