# Shared by gamesim's command-line tests: a scratch folder, a failure count and `expect`.
# Source it after setting `gamesim` to the program under test.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect STATUS PATTERN -- ARGS...: gamesim ARGS exits STATUS and says PATTERN on stderr
  local status=$1 pattern=$2
  shift 3
  local out
  out=$("$gamesim" "$@" 2>&1 >/dev/null)
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAILED: gamesim $*: expected exit $status and '$pattern', got exit $got and: $out"
    failures=$((failures + 1))
  fi
}
