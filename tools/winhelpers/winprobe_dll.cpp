// winprobe.dll: queries that must run inside the process under test (menus, classes, cursors).
#include "helper_common.h"
#include "probe_protocol.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using winhelpers::formatHandle;

// GetCursorFrameInfo is exported by user32 but declared nowhere; looked up at run time.
using CursorFrameInfoFn = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);

std::string number(unsigned long value) {
    return std::to_string(value);
}

std::string hexValue(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

// Walks a menu depth first: "PATH KIND id=ID state=STATE text=TEXT" per item.
void describeMenu(HMENU menu, const std::string& path, std::string& out) {
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        char text[256] = {};
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = sizeof text - 1;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item)) {
            out += path + std::to_string(position) + " unreadable\n";
            continue;
        }
        std::string itemPath = path + std::to_string(position);
        const char* kind = item.hSubMenu != nullptr ? "popup" : (item.fType & MFT_SEPARATOR) ? "separator" : "string";
        out += itemPath + " " + kind + " id=" + number(item.wID) + " type=" + hexValue(item.fType) +
               " state=" + hexValue(item.fState) + " text=" + text + "\n";
        if (item.hSubMenu != nullptr) {
            describeMenu(item.hSubMenu, itemPath + ".", out);
        }
    }
}

// "cursor HANDLE frames N rate J hotspot X Y size W H", "cursor none" or "cursor HANDLE invalid".
std::string describeCursor(HCURSOR cursor) {
    if (cursor == nullptr) {
        return "cursor none\n";
    }
    ICONINFO info = {};
    if (!GetIconInfo(cursor, &info)) {
        return "cursor " + formatHandle(cursor) + " invalid\n";
    }
    BITMAP mask = {};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    int height = info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2;
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);

    DWORD rate = 0;
    DWORD steps = 1;
    auto frameInfo = reinterpret_cast<CursorFrameInfoFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetCursorFrameInfo")));
    if (frameInfo != nullptr && frameInfo(cursor, 0, 0, &rate, &steps) == nullptr) {
        steps = 1;
        rate = 0;
    }
    return "cursor " + formatHandle(cursor) + " frames " + number(steps) + " rate " + number(rate) + " hotspot " +
           number(info.xHotspot) + " " + number(info.yHotspot) + " size " +
           number(static_cast<unsigned long>(mask.bmWidth)) + " " + number(static_cast<unsigned long>(height)) + "\n";
}

// Every field of the window's class record as the class was registered.
bool describeClass(HWND window, std::string& out) {
    char name[256] = {};
    if (GetClassNameA(window, name, sizeof name) == 0) {
        out = "no class for window " + formatHandle(window) + "\n";
        return false;
    }
    auto instance = reinterpret_cast<HINSTANCE>(GetClassLongPtrA(window, GCLP_HMODULE));
    WNDCLASSEXA record = {};
    record.cbSize = sizeof record;
    if (!GetClassInfoExA(instance, name, &record)) {
        out = std::string("GetClassInfoExA failed for ") + name + "\n";
        return false;
    }
    HMODULE program = GetModuleHandleA(nullptr);
    HICON standardIcon = LoadIconA(nullptr, IDI_APPLICATION);
    auto brush = reinterpret_cast<ULONG_PTR>(record.hbrBackground);
    out += std::string("name ") + name + "\n";
    out += "style " + hexValue(record.style) + "\n";
    out += "class-extra " + number(static_cast<unsigned long>(record.cbClsExtra)) + "\n";
    out += "window-extra " + number(static_cast<unsigned long>(record.cbWndExtra)) + "\n";
    out += "instance " + formatHandle(record.hInstance) + (record.hInstance == program ? " program\n" : " other\n");
    out +=
        "icon " + formatHandle(record.hIcon) + (record.hIcon == standardIcon ? " standard-application\n" : " other\n");
    out += "brush " + number(static_cast<unsigned long>(brush)) + "\n";
    out += std::string("menu-name ") + (record.lpszMenuName == nullptr ? "none" : "set") + "\n";
    out += describeCursor(record.hCursor);
    return true;
}

bool answer(const char* request, std::string& out) {
    char query[32] = {};
    unsigned long value = 0;
    if (std::sscanf(request, "%31s %lx", query, &value) != 2) {
        out = std::string("bad request '") + request + "'\n";
        return false;
    }
    auto handle = reinterpret_cast<void*>(static_cast<ULONG_PTR>(value));
    if (std::strcmp(query, "menu") == 0) {
        HMENU menu = GetMenu(static_cast<HWND>(handle));
        if (menu == nullptr) {
            out = "no menu bar\n";
            return false;
        }
        describeMenu(menu, "", out);
        return true;
    }
    if (std::strcmp(query, "class") == 0) {
        return describeClass(static_cast<HWND>(handle), out);
    }
    if (std::strcmp(query, "cursor") == 0) {
        out = describeCursor(static_cast<HCURSOR>(handle));
        return true;
    }
    out = std::string("unknown query '") + query + "'\n";
    return false;
}

}  // namespace

// The remote thread's entry: parameter = the helper's process id, which names the mapping.
extern "C" __declspec(dllexport) DWORD WINAPI probeRun(void* parameter) {
    char name[64];
    winhelpers::probeMappingName(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(parameter)), name);
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (mapping == nullptr) {
        return 2;
    }
    auto* shared = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, winhelpers::probeMappingSize));
    if (shared == nullptr) {
        CloseHandle(mapping);
        return 2;
    }
    shared[winhelpers::probeAnswerOffset - 1] = '\0';
    std::string out;
    bool ok = answer(shared, out);
    std::size_t room = winhelpers::probeMappingSize - winhelpers::probeAnswerOffset - 1;
    std::size_t length = out.size() < room ? out.size() : room;
    std::memcpy(shared + winhelpers::probeAnswerOffset, out.data(), length);
    shared[winhelpers::probeAnswerOffset + length] = '\0';
    UnmapViewOfFile(shared);
    CloseHandle(mapping);
    return ok ? 0 : 1;
}
