# Sourced by the include checks. include_lines ROOT FOLDER...: every #include of the C++ files
# (.h, .cpp, .inc) below the folders of ROOT, one line each: FILE, LINE, KIND and HEADER apart by
# tabs, KIND being "system" for <header> and "quoted" for "header".
include_lines() {
  local root=$1 hit file rest line text header kind
  shift
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$text")
    kind=quoted
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' <<<"$text"; then
      kind=system
    fi
    printf '%s\t%s\t%s\t%s\n' "$file" "$line" "$kind" "$header"
  done < <(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include' "$@" --include='*.h' --include='*.cpp' --include='*.inc')
}
