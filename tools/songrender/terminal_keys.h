// Keys from standard input for songrender --play: raw mode while it is a terminal (restored on
// every way out), and SIGINT or SIGTERM turned into an atomic flag.
#pragma once

#include <termios.h>

#include <csignal>

enum class Key { none, pause, next, quit };

class TerminalKeys {
public:
    TerminalKeys();
    ~TerminalKeys();
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    // Waits up to timeoutMs for a key; Key::none when none came (or input has ended).
    Key read(int timeoutMs);
    // True once SIGINT or SIGTERM arrived.
    static bool interrupted();

private:
    bool raw = false;
    bool inputEnded = false;
    termios saved{};
    struct sigaction savedInterrupt {};
    struct sigaction savedTerminate {};
    char pending[8] = {};
    int pendingCount = 0;
};
