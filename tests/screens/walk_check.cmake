# Runs gamesim through walk.keys (menu, credits, menu, story, levels 1 to 25, menu) and checks that
# the event log shows each level's start cell once, in order, and that the run ended normally.
execute_process(
  COMMAND ${GAMESIM} --keys ${WALK_KEYS} --frames 180 --cycles 12345678901 --log ${OUTPUT_DIR}/walk_log.txt
          --snap 5:${OUTPUT_DIR}/walk_menu.png --snap 19:${OUTPUT_DIR}/walk_credits.png
          --snap 43:${OUTPUT_DIR}/walk_story.png --snap 64:${OUTPUT_DIR}/walk_level_01.png
          --snap 165:${OUTPUT_DIR}/walk_level_25.png --snap 170:${OUTPUT_DIR}/walk_menu_again.png
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gamesim ended with ${status}")
endif()
file(STRINGS ${OUTPUT_DIR}/walk_log.txt starts REGEX "x=[0-9]+, y=[0-9]+")
set(seen "")
foreach(line IN LISTS starts)
  string(REGEX MATCH "x=[0-9]+, y=[0-9]+" cell "${line}")
  list(APPEND seen "${cell}")
endforeach()
set(expected
  "x=14, y=13" "x=11, y=18" "x=14, y=18" "x=14, y=19" "x=15, y=17" "x=4, y=18" "x=24, y=19"
  "x=1, y=0" "x=15, y=18" "x=15, y=19" "x=12, y=18" "x=3, y=18" "x=22, y=3" "x=18, y=10"
  "x=22, y=9" "x=5, y=0" "x=3, y=18" "x=20, y=19" "x=8, y=18" "x=23, y=1" "x=15, y=18"
  "x=13, y=12" "x=15, y=19" "x=17, y=0" "x=3, y=18")
if(NOT seen STREQUAL expected)
  message(FATAL_ERROR "start cells in the log:\n  ${seen}\nexpected:\n  ${expected}")
endif()
