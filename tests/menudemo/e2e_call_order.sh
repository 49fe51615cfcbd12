#!/bin/bash
# Every Windows call menudemo.exe makes in one run, in order and with its arguments, read from
# Wine's relay trace: start-up, the message loop, File, New with its box, two left-button presses
# and File, E&xit. Nothing else is called, and the process ends with ExitProcess(0).
set -u
source "$(dirname "$0")/menudemo_e2e_lib.sh"

md_start WINEDEBUG=-all,+loaddll,+relay
e2e_helper win_command "$MD_WINDOW" 1 >/dev/null || e2e_fail "could not send command 1"
md_expect_box "You selected 'New'."
md_close_box

md_focus
xdotool mousemove --window "$MD_X11" 200 200
for press in 1 2; do
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep 0.3
done
md_menu_keys f x
md_expect_exit

calls=$E2E_TMP/calls.txt
awk -f "$(dirname "$0")/relay_calls.awk" "$E2E_TMP/menudemo.exe.log" >"$calls"
[ -s "$calls" ] || e2e_fail "no calls of menudemo.exe found in the relay log"
mkdir -p "$E2E_ARTIFACTS"
cp "$calls" "$E2E_ARTIFACTS/calls.txt"

retval() { # retval NAME N: the result of the N-th call of NAME
  awk -v name="$1" -v n="$2" '$1 == "RET" && $3 == name && ++seen == n { print $4; exit }' "$calls"
}
instance=$(retval GetModuleHandleA 1)
menu=$(retval LoadMenuA 1)
window=$(retval CreateWindowExA 1)
press1=$(retval LoadCursorFromFileA 2)
press2=$(retval LoadCursorFromFileA 3)
for value in instance menu window press1 press2; do
  [ -n "${!value}" ] || e2e_fail "no result for $value in $E2E_ARTIFACTS/calls.txt"
done

# Handles by name, pointers to data as PTR or MSG, the message loop's rounds as one line, and
# DefWindowProcA left out (the default handling may come at any point).
seen=$(grep '^CALL ' "$calls" |
  sed -E -e "s/\\b$instance\\b/INSTANCE/g" -e "s/\\b$menu\\b/MENU/g" \
         -e "s/\\b$window\\b/WINDOW/g" -e "s/\\b$press1\\b/PRESS1/g" -e "s/\\b$press2\\b/PRESS2/g" \
         -e 's/[0-9a-f]{8} "/PTR "/g' \
         -e 's/^(CALL 0 (GetMessageA|TranslateMessage|DispatchMessageA)) [0-9a-f]{8}/\1 MSG/' \
         -e 's/^(CALL 0 RegisterClassExA) [0-9a-f]{8}$/\1 RECORD/' |
  grep -v '^CALL [0-9]* DefWindowProcA ' |
  awk '/^CALL 0 (GetMessageA MSG,00000000,00000000,00000000|TranslateMessage MSG|DispatchMessageA MSG)$/ {
         if (last != "loop") { print "CALL 0 message loop" }
         last = "loop"; next }
       { print; last = "" }')

title='"\xd0\xe0\xf1\xef\xe0\xea\xf3\xe9 \xe2\xf1\xe5!"'
expected="CALL 0 GetModuleHandleA 00000000
CALL 0 GetCommandLineA
CALL 0 LoadIconA 00000000,00007f00
CALL 0 LoadCursorFromFileA PTR \"a_run.ani\"
CALL 0 RegisterClassExA RECORD
CALL 0 LoadMenuA INSTANCE,PTR \"FirstMenu\"
CALL 0 CreateWindowExA 00000200,PTR \"MainWinClass\",PTR $title,00cf0000,80000000,80000000,80000000,80000000,00000000,MENU,INSTANCE,00000000
CALL 0 ShowWindow WINDOW,00000001
CALL 0 UpdateWindow WINDOW
CALL 0 message loop
CALL 1 MessageBoxA 00000000,PTR \"You selected 'New'.\",PTR $title,00000000
CALL 0 message loop
CALL 1 LoadCursorFromFileA PTR \"b_run.ani\"
CALL 1 SetCursor PRESS1
CALL 0 message loop
CALL 1 LoadCursorFromFileA PTR \"b_run.ani\"
CALL 1 SetCursor PRESS2
CALL 1 DestroyCursor PRESS1
CALL 0 message loop
CALL 1 DestroyWindow WINDOW
CALL 2 PostQuitMessage 00000000
CALL 0 message loop
CALL 0 ExitProcess 00000000"

if [ "$seen" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$seen") >&2
  e2e_fail "the calls differ from the expected run (< expected, > seen; raw list in $E2E_ARTIFACTS/calls.txt)"
fi
e2e_log "passed"
