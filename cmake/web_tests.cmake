# The engine's unit suites that need no process and no socket, built for the browser
# and run under node (make test runs them: ctest --preset web). Their files are the
# host's own (NODERAWFS), as natively. GoogleTest comes from Debian's sources.
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "the web unit suites need Debian's googletest sources (libgtest-dev)")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The helpers that start no game and serve nothing.
add_library(pv_testsupport_web STATIC EXCLUDE_FROM_ALL
  ${PROJECT_SOURCE_DIR}/tests/support/temp_dir.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/frame_pump.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/trace_recorder.cpp)
target_include_directories(pv_testsupport_web PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pv_testsupport_web PUBLIC pv_engine PkgConfig::JANSSON gtest)

find_program(PV_NODE node REQUIRED)
enable_testing()
add_custom_target(web-units)
# Suite folder, then the tests it has that start a process (fork, popen, a second user)
# or need the pack checker binary: left to the native suite. Also the one that proves a
# rewritten file apart within a second: a clock in whole seconds cannot (texture.cpp);
# and those that need what a browser's files lack: FIFOs, locks held against another
# run, a process's file size limit, file times set by hand.
set(pv_web_suites
  "core|*SharedUntilTheFileChanges*:*OnlyARegularFileIsRead*:StaleTemporaries.*:*TheTemporaryIsLocked*"
  "scene|AssetCheck*:*Broken*Checker*"
  "store|*KillDuringWrites*:*KilledProcess*:*UnreadableFolder*:*CannotBeWritten*:*KeptAsideUpToFive*:*NotARegularFile*:*TheRingSkips*:*ABadJournal*"
  "render|*AWriteThatFailsSaysLibpngsReason*")
foreach(entry ${pv_web_suites})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 suite)
  list(GET parts 1 skip)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${suite}/*.cpp)
  # The pack checker is a binary; the libraries' output is taken from a process's
  # standard error, which a browser has not.
  list(FILTER srcs EXCLUDE REGEX "/(asset_check|library_output)_test\\.cpp$")
  add_executable(node_${suite} EXCLUDE_FROM_ALL ${srcs})
  target_link_libraries(node_${suite} PRIVATE pv_testsupport_web gtest gtest_main gmock)
  target_compile_definitions(node_${suite} PRIVATE PV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                             PV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_options(node_${suite} PRIVATE -O1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sENVIRONMENT=node -sTOTAL_STACK=4MB)
  set_target_properties(node_${suite} PROPERTIES SUFFIX ".js")
  add_dependencies(web-units node_${suite})
  set(filter "")
  if(skip)
    set(filter "--gtest_filter=-${skip}")
  endif()
  add_test(NAME node.${suite} COMMAND ${PV_NODE} --no-experimental-fetch $<TARGET_FILE:node_${suite}> ${filter})
  set_tests_properties(node.${suite} PROPERTIES LABELS "web;unit" TIMEOUT 300)
endforeach()
