# The Debian package, made by CPack's DEB generator from the install tree of a GAME_DEBIAN_LAYOUT
# build: cmake --preset release && cmake --build --preset release && cpack --preset deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gameapp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the gameapp authors")
set(CPACK_PACKAGE_CONTACT "gameapp authors <gameapp@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze arcade game with chip-tune music")
set(CPACK_PACKAGE_DESCRIPTION
  "Noondecree is a small arcade game in the style of the late nineties: a runner
collects every crystal of a maze level while henchmen chase him, digs holes to
trap them and climbs to the top row to reach the next of 25 levels. Every
frame is drawn in software at 640x480, and the music comes from a software
model of a three-channel sound chip.

The package holds the full game (gameapp-full), its standard build, which shows
the levels one by one (gameapp), and its early build (gameapp-early), with the
tools gamesim (the game on a simulated machine, writing pictures, log and
sound), songrender (the songs as WAV files) and levelsolve (solutions of the
levels).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
