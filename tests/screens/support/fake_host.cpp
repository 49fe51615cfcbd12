// Installs the fake host as the platform's host.
#include "fake_host.h"

#include "platform/platform.h"

FakeHost& fakeHost() {
    static FakeHost host;
    static const bool installed = [] {
        platform::Platform p;
        p.host = &host;
        platform::install(p);
        return true;
    }();
    (void)installed;
    return host;
}
