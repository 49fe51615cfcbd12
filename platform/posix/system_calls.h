// The few POSIX calls the SDL port makes outside its own folders' headers: naming a thread,
// setting the environment for a library that reads it, loading a shared library, advising the
// kernel about memory.
#pragma once

#include <cstddef>
#include <thread>

namespace posix {

// Names the thread as the system's tools show it (at most 15 characters are kept).
void nameThread(std::thread::native_handle_type thread, const char* name);

// setenv(3) and unsetenv(3).
void setEnvironment(const char* name, const char* value, bool overwrite);
void unsetEnvironment(const char* name);

// A shared library loaded with all its symbols bound now and kept to itself (null where it cannot
// be loaded), and a symbol of it (null where it has none).
void* loadLibrary(const char* name);
void* librarySymbol(void* library, const char* name);

// Asks the kernel to back the memory with huge pages where it can.
void adviseHugePages(void* memory, std::size_t bytes);

}  // namespace posix
