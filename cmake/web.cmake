# The browser build on emscripten: what every target of it compiles and links with.
#
# Fibers are stopped by a thrown exception, so exceptions are on (JavaScript-based: the wasm
# exceptions break the ASYNCIFY pass of this emscripten). clang 14's -Wbitwise-instead-of-logical
# finds a deliberate `|` of two bools in the game folders.
set(GAME_TESTS OFF CACHE BOOL "The browser build has no unit tests" FORCE)
add_compile_options(-fexceptions -Wno-bitwise-instead-of-logical)
add_link_options(-fexceptions)

# CLI11 (gamesim's command line) is one header folder; the cross compiler must not see the rest of
# the host's /usr/include.
find_path(GAME_CLI11_HEADER CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host_headers)
file(CREATE_LINK ${GAME_CLI11_HEADER}/CLI ${CMAKE_BINARY_DIR}/host_headers/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host_headers)

# The fibers and the browser's waits unwind and rewind the stack (ASYNCIFY).
set(GAME_WEB_LINK_OPTIONS -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sTOTAL_STACK=1MB)
