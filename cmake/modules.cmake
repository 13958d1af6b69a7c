# pv_module(NAME [DEPS ...]): a static library from every .cpp in the current folder.
# In the browser build a file in the folder's web/ takes the place of the file of the
# same name beside it, and web/ files of new names are added.
function(pv_module name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
    foreach(w ${web_srcs})
      get_filename_component(n ${w} NAME)
      list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${n})
    endforeach()
    list(APPEND srcs ${web_srcs})
  endif()
  add_library(pv_${name} STATIC ${srcs})
  target_include_directories(pv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(pv_${name} PUBLIC ${ARGN})
endfunction()

# pv_test_dir(NAME [LIBS ...]): one GoogleTest binary from every .cpp in the folder.
function(pv_test_dir name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARGN} pv_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  # Game scenes in process lead where the game's do.
  if("pv_game" IN_LIST ARGN)
    target_sources(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/game/scene_links.cpp)
  endif()
  # End-to-end tests run the game binary.
  if(TARGET pennyvale)
    add_dependencies(test_${name} pennyvale)
  endif()
  target_compile_definitions(test_${name} PRIVATE
    PV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
