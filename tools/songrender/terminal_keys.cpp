// Keys from standard input for songrender --play, in raw mode on a terminal, and the signal flag.
#include "tools/songrender/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onStopSignal(int) { stopRequested.store(true); }

}  // namespace

TerminalKeys::TerminalKeys() {
    stopRequested.store(false);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &savedInterrupt);
    sigaction(SIGTERM, &action, &savedTerminate);
    if (::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios changed = saved;
        changed.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));  // ISIG stays: Ctrl+C is SIGINT
        changed.c_cc[VMIN] = 0;
        changed.c_cc[VTIME] = 0;
        raw = ::tcsetattr(STDIN_FILENO, TCSANOW, &changed) == 0;
    }
}

TerminalKeys::~TerminalKeys() {
    if (raw) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
    sigaction(SIGINT, &savedInterrupt, nullptr);
    sigaction(SIGTERM, &savedTerminate, nullptr);
}

bool TerminalKeys::interrupted() { return stopRequested.load(); }

Key TerminalKeys::read(int timeoutMs) {
    if (pendingCount == 0 && !inputEnded) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, timeoutMs) > 0) {
            ssize_t count = ::read(STDIN_FILENO, pending, sizeof pending);
            if (count > 0) {
                pendingCount = static_cast<int>(count);
            } else if (count == 0 || (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                inputEnded = true;  // no more keys; keep playing
            }
        }
    } else if (inputEnded && timeoutMs > 0) {
        ::poll(nullptr, 0, timeoutMs);
    }
    if (pendingCount == 0) {
        return Key::none;
    }
    int used = 1;
    Key key = Key::none;
    if (pending[0] == ' ') {
        key = Key::pause;
    } else if (pending[0] == 'n' || pending[0] == 'N') {
        key = Key::next;
    } else if (pending[0] == 'q' || pending[0] == 'Q') {
        key = Key::quit;
    } else if (pending[0] == '\033' && pendingCount >= 3 && pending[1] == '[') {
        used = 3;
        key = pending[2] == 'C' ? Key::next : Key::none;  // the right arrow
    }
    std::memmove(pending, pending + used, static_cast<std::size_t>(pendingCount - used));
    pendingCount -= used;
    return key;
}
