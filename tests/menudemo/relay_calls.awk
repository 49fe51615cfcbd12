# Picks out of a Wine log (WINEDEBUG=+loaddll,+relay) the calls that menudemo.exe itself makes.
# Prints "CALL DEPTH NAME ARGS" for each call and "RET DEPTH NAME RETVAL" for each return, where
# DEPTH 0 is a call from the program's own top level and DEPTH 1 and more are calls made while
# one of its calls is still running (from the window procedure, inside DispatchMessageA).
# Calls are told apart by their return address, which lies inside the program's image.

function hex(text,   i, digit, value) {
  value = 0
  text = tolower(text)
  for (i = 1; i <= length(text); i++) {
    digit = index("0123456789abcdef", substr(text, i, 1)) - 1
    if (digit < 0) {
      return -1
    }
    value = value * 16 + digit
  }
  return value
}

function fromProgram(   address) {
  address = $0
  sub(/.* ret=/, "", address)
  address = hex(address)
  return base != "" && address >= base && address < base + imageSpan
}

BEGIN {
  imageSpan = 65536
  depth = 0
}

/trace:loaddll:.*Loaded .*menudemo\.exe" at [0-9a-fA-F]+/ {
  at = $0
  sub(/.*menudemo\.exe" at /, "", at)
  sub(/[^0-9a-fA-F].*/, "", at)
  base = hex(at)
  next
}

/^[0-9a-f]+:Call [A-Za-z0-9_]+\.[A-Za-z0-9_]+\(.* ret=[0-9a-f]+$/ {
  if (!fromProgram()) {
    next
  }
  call = $0
  sub(/^[0-9a-f]+:Call [A-Za-z0-9_]+\./, "", call)
  sub(/ ret=[0-9a-f]+$/, "", call)
  name = call
  sub(/\(.*/, "", name)
  args = call
  sub(/^[^(]*\(/, "", args)
  sub(/\)$/, "", args)
  print "CALL " depth " " name (args == "" ? "" : " " args)
  depth++
  next
}

/^[0-9a-f]+:Ret  [A-Za-z0-9_]+\.[A-Za-z0-9_]+\(\) retval=[0-9a-f]+ ret=[0-9a-f]+$/ {
  if (!fromProgram()) {
    next
  }
  depth--
  line = $0
  sub(/^[0-9a-f]+:Ret  [A-Za-z0-9_]+\./, "", line)
  name = line
  sub(/\(.*/, "", name)
  retval = line
  sub(/.* retval=/, "", retval)
  sub(/ .*/, "", retval)
  print "RET " depth " " name " " retval
}
