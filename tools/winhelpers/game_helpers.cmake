# Helpers of the game's end-to-end tests: thread_fault points a thread of the game at address 0,
# remote_fault starts a thread there, win_close does what a caption's close button does.
# Included by the Windows platform's build; they land beside the other helpers in
# ${CMAKE_BINARY_DIR}/winhelpers.
foreach(helper thread_fault remote_fault win_close)
  add_executable(${helper} ${CMAKE_CURRENT_LIST_DIR}/${helper}.cpp)
  target_link_libraries(${helper} PRIVATE kernel32 user32)
  set_target_properties(${helper} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/winhelpers)
endforeach()

# Look-alikes of the three DirectX libraries, each in winhelpers/fake_directx/ under the real
# library's name, for the test that puts them beside the game (which must load the system's own).
set(fake_directx_libraries ddraw dinput dsound)
foreach(index RANGE 1 3)
  math(EXPR position "${index} - 1")
  list(GET fake_directx_libraries ${position} library)
  add_library(fake_${library} SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_directx.cpp)
  target_compile_definitions(fake_${library} PRIVATE FAKE_LIBRARY=${index})
  target_link_options(fake_${library} PRIVATE -static -static-libgcc -Wl,--kill-at)
  set_target_properties(fake_${library} PROPERTIES PREFIX "" OUTPUT_NAME ${library}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/winhelpers/fake_directx)
endforeach()
