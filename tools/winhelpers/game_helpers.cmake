# Helpers of the game's end-to-end tests: thread_fault points a thread of the game at address 0,
# remote_fault starts a thread there, win_close does what a caption's close button does.
# Included by the Windows platform's build; they land beside the other helpers in
# ${CMAKE_BINARY_DIR}/winhelpers.
foreach(helper thread_fault remote_fault win_close)
  add_executable(${helper} ${CMAKE_CURRENT_LIST_DIR}/${helper}.cpp)
  target_link_libraries(${helper} PRIVATE kernel32 user32)
  set_target_properties(${helper} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/winhelpers)
endforeach()
