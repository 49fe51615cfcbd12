# The helpers that provoke faults in the game for its end-to-end tests: a frame thread pointed at
# address 0, a remote thread started at address 0. Included by the Windows platform's build; they
# land beside the other helpers in ${CMAKE_BINARY_DIR}/winhelpers.
foreach(helper thread_fault remote_fault)
  add_executable(${helper} ${CMAKE_CURRENT_LIST_DIR}/${helper}.cpp)
  target_link_libraries(${helper} PRIVATE kernel32 user32)
  set_target_properties(${helper} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/winhelpers)
endforeach()
