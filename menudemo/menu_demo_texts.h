// The fixed texts of the menu demo: title, class name, menu name, box texts and cursor files.
#pragma once

namespace menudemo {

// The window title and the caption of every message box: the 13 bytes of "Распакуй все!" in
// code page 1251, spelled as bytes so that no editor or compiler can re-encode them.
inline constexpr char title[] = {'\xD0', '\xE0', '\xF1', '\xEF', '\xE0', '\xEA', '\xF3',
                                 '\xE9', '\x20', '\xE2', '\xF1', '\xE5', '\x21', '\0'};
static_assert(sizeof(title) == 14, "the title is 13 bytes and its terminator");

inline constexpr char className[] = "MainWinClass";
inline constexpr char menuName[] = "FirstMenu";

inline constexpr char textNew[] = "You selected 'New'.";
inline constexpr char textOpen[] = "You selected 'Open'.";
inline constexpr char textAbout[] = "You selected 'About'.";

// Relative on purpose: both files are looked up from the current directory.
inline constexpr char classCursorFile[] = "a_run.ani";
inline constexpr char pressCursorFile[] = "b_run.ani";

}  // namespace menudemo
