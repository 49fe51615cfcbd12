/* Command identifiers of the menu demo's menu bar, shared by the resource script and the code. */
#pragma once

#define MENU_DEMO_NEW 1
#define MENU_DEMO_OPEN 2
#define MENU_DEMO_ABOUT 3
#define MENU_DEMO_EXIT 4
