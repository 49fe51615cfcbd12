#!/usr/bin/env bash
# Runs the tests of frames put straight into an X window under a private virtual X display.
# Usage: direct_present_test.sh TEST_PROGRAM TEST_DIR
program=$1 here=$2
source "$here/e2e_lib.sh"
start_display 320x240
SDL_VIDEODRIVER=x11 "$program" || fail "the tests of frames put straight into the window failed"
