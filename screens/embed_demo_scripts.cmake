# Turns the level solutions' key scripts into screens/demo_scripts.inc, which
# screens/demo_script.cpp includes: one array of character literals per level (the script byte by
# byte, then a 0), and kDemoScripts, their table in level order. Included by screens/CMakeLists.txt,
# or run as a script with the same names:
#   cmake -DSCRIPT_DIR=DIR -DOUTPUT_DIR=DIR -P embed_demo_scripts.cmake

function(embed_demo_scripts script_dir output_dir)
  set(text "// The level solutions of ${script_dir}, byte by byte.\n")
  set(table "inline constexpr const char* kDemoScripts[] = {\n")
  foreach(level RANGE 1 25)
    string(LENGTH "${level}" digits)
    if(digits EQUAL 1)
      set(level "0${level}")
    endif()
    set(script ${script_dir}/level-${level}.keys)
    if(NOT EXISTS ${script})
      message(FATAL_ERROR "${script}: no such file")
    endif()
    file(READ ${script} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(REPEAT "'....'," 16 row)
    string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
    string(APPEND text "inline constexpr char kDemoScript${level}[] = {\n${bytes}'\\0'};\n")
    string(APPEND table "    kDemoScript${level},\n")
  endforeach()
  string(APPEND text "${table}};\n")
  set(include_file ${output_dir}/screens/demo_scripts.inc)
  file(WRITE ${include_file}.new "${text}")
  file(COPY_FILE ${include_file}.new ${include_file} ONLY_IF_DIFFERENT)
  file(REMOVE ${include_file}.new)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  embed_demo_scripts(${SCRIPT_DIR} ${OUTPUT_DIR})
endif()
