#!/bin/bash
# File, E&xit from the keyboard closes the window and ends the program with exit code 0.
set -u
source "$(dirname "$0")/menudemo_e2e_lib.sh"

md_start
md_menu_keys f x
md_expect_exit
e2e_log "passed"
