# Turns the level text into the two files that core/built_in_levels.cpp includes to pack it while it
# compiles, and refuses a text larger than the reader's limit (kLevelTextLimit in level_text.h):
#   levels_text.inc        the text, byte by byte, as character literals (any byte, comments too)
#   levels_text_checks.inc for every line, one check per fault, placed at that line of the text by
#                          #line, so that a fault stops the compiler with "TEXT:LINE: ... MESSAGE"
# Included by core/CMakeLists.txt, or run as a script with the same names:
#   cmake -DLEVEL_TEXT=FILE -DOUTPUT_DIR=DIR -P embed_level_text.cmake

function(embed_level_text level_text output_dir)
  set(header ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/level_text.h)
  file(READ ${header} header_text)
  string(REGEX MATCH "kLevelTextLimit = ([0-9]+);" limit_line "${header_text}")
  set(limit ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "PROBLEM\\([a-zA-Z]+, \"([^\"\\\\]|\\\\.)*\"\\)" problem_lines "${header_text}")
  if(NOT limit OR NOT problem_lines)
    message(FATAL_ERROR "${header}: the size limit or the list of faults cannot be found")
  endif()
  if(NOT EXISTS ${level_text} OR IS_DIRECTORY ${level_text})
    message(FATAL_ERROR "${level_text}: no such file")
  endif()
  file(SIZE ${level_text} size)
  if(size GREATER limit)
    # The plain line first (CMake rewraps the text of an error), then the stop.
    message(NOTICE "${level_text}: a level text may hold at most ${limit} bytes")
    message(FATAL_ERROR "the level text is refused")
  endif()

  file(READ ${level_text} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REPEAT "'....'," 16 row)
  string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
  set(text_include ${output_dir}/core/levels_text.inc)
  file(WRITE ${text_include}.new "// ${level_text}, byte by byte.\n${bytes}\n")
  file(COPY_FILE ${text_include}.new ${text_include} ONLY_IF_DIFFERENT)
  file(REMOVE ${text_include}.new)

  # A fault lies on one of the text's lines or one past its end.
  string(REGEX MATCHALL "'\\\\x0a'" newlines "${bytes}")
  list(LENGTH newlines last_line)
  math(EXPR last_line "${last_line} + 2")
  # Each fault's message as a macro, LEVEL_TEXT_MESSAGE_K for the fault of code K; each line gets
  # static_assert(levelTextFine(LINE, K), LEVEL_TEXT_MESSAGE_K) for every K. The condition is
  # written out here, not in a macro, so that the compiler names the text's line as the place.
  set(messages "")
  set(code 0)
  foreach(problem_line ${problem_lines})
    math(EXPR code "${code} + 1")
    string(REGEX REPLACE "^PROBLEM\\([a-zA-Z]+, (\".*\")\\)$" "\\1" message "${problem_line}")
    string(APPEND messages "#define LEVEL_TEXT_MESSAGE_${code} ${message}\n")
  endforeach()
  set(problem_count ${code})
  string(REPLACE "\\" "\\\\" quoted_path "${level_text}")
  string(REPLACE "\"" "\\\"" quoted_path "${quoted_path}")
  set(checks_include ${output_dir}/core/levels_text_checks.inc)
  set(checks "// One check per fault on every line of ${level_text}.\n${messages}")
  string(APPEND checks "constexpr int levelTextFaultKinds = ${problem_count};\n")
  string(APPEND checks "constexpr int levelTextLastLine = ${last_line};\n#line 1 \"${quoted_path}\"\n")
  file(WRITE ${checks_include}.new "${checks}")
  set(line_template "#line @LINE@\n")
  foreach(code RANGE 1 ${problem_count})
    string(APPEND line_template "static_assert(levelTextFine(@LINE@,${code}),LEVEL_TEXT_MESSAGE_${code});")
  endforeach()
  string(APPEND line_template "\n")
  # Written in blocks of lines: appending to one long string would take time growing with the
  # square of the text's length.
  set(block "")
  foreach(line RANGE 1 ${last_line})
    string(REPLACE "@LINE@" "${line}" line_checks "${line_template}")
    string(APPEND block "${line_checks}")
    math(EXPR in_block "${line} % 64")
    if(in_block EQUAL 0 OR line EQUAL last_line)
      file(APPEND ${checks_include}.new "${block}")
      set(block "")
    endif()
  endforeach()
  file(COPY_FILE ${checks_include}.new ${checks_include} ONLY_IF_DIFFERENT)
  file(REMOVE ${checks_include}.new)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  embed_level_text(${LEVEL_TEXT} ${OUTPUT_DIR})
endif()
