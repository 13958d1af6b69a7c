# The game's folders, bottom to top. Each builds a library that links only what is
# below it, and pv_game_library refuses (at configure time) a source that includes
# a header from a folder it may not use, so no include runs back up.
#
#   keys      the registry of persisted keys
#   bridge    the platform bridge and the banner layer
#   frame     the base layers, sound, the level frame and its scene links
#   promo     the promotion catalogue and its popups
#   menus     the screens around play
#   beauty    the item grid the make-up and dress-up levels share
#   a level   levels/<what>/, beauty/<what>/: each level on its own
#   app       the level table, the start, the autoplay tour
set(PV_GAME_LIBRARIES)

# pv_game_library(NAME DIR dir [USES lib...]): a library of every .cpp in `dir`;
# USES lists the game libraries under it (the engine always).
function(pv_game_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIR" "USES")
  set(dir ${PROJECT_SOURCE_DIR}/${arg_DIR})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX ".*/app/(main|assets_main)\\.cpp$")
  # The folders this one may include: its own and those of what it uses (a folder's
  # subfolders are other libraries: the levels), besides the engine's.
  set(allowed ${arg_DIR})
  foreach(u ${arg_USES})
    get_property(d GLOBAL PROPERTY pv_folders_${u})
    list(APPEND allowed ${d})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY pv_folders_pv_${name} ${allowed})
  foreach(f ${srcs} ${hdrs})
    file(STRINGS ${f} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" inc "${line}")
      get_filename_component(incdir ${inc} DIRECTORY)
      if(NOT incdir STREQUAL "" AND NOT incdir MATCHES "^engine(/|$)" AND NOT incdir IN_LIST allowed)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
        list(JOIN allowed ", " may)
        message(FATAL_ERROR "${rel} includes \"${inc}\": ${arg_DIR}/ may include only engine/ and ${may}")
      endif()
    endforeach()
  endforeach()
  if(srcs)
    add_library(pv_${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(pv_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(pv_${name} ${scope} ${arg_USES} pv_engine)
  target_include_directories(pv_${name} ${scope} ${PROJECT_SOURCE_DIR})
  set(PV_GAME_LIBRARIES ${PV_GAME_LIBRARIES} pv_${name} PARENT_SCOPE)
endfunction()

pv_game_library(keys DIR keys)
pv_game_library(bridge DIR bridge USES pv_keys)
target_link_libraries(pv_bridge PUBLIC PkgConfig::GLIB)
pv_game_library(frame DIR frame USES pv_bridge)
pv_game_library(promo DIR promo USES pv_frame)
pv_game_library(menus DIR menus USES pv_promo)
pv_game_library(beauty DIR beauty USES pv_frame)

# pv_level(NAME DIR dir USES lib...): a level's library, which the app uses; the
# level's class goes in the level table (app/level_table.cpp).
set(PV_LEVELS)
macro(pv_level name)
  pv_game_library(${name} ${ARGN})
  list(APPEND PV_LEVELS pv_${name})
endmacro()

pv_game_library(photo DIR beauty/photo USES pv_promo)
# The levels, each in its own folder; a level uses no other level.
pv_level(morning DIR levels/morning USES pv_frame)
pv_level(spa DIR beauty/spa USES pv_frame)
pv_level(makeup DIR beauty/makeup USES pv_beauty)
pv_level(dressup DIR beauty/dressup USES pv_beauty)
pv_level(cleaning DIR levels/cleaning USES pv_frame)
pv_level(stocking DIR levels/stocking USES pv_frame)
pv_level(cashier DIR levels/cashier USES pv_frame)
pv_level(arranging DIR levels/arranging USES pv_frame)
pv_level(snacks DIR levels/snacks USES pv_frame)
pv_level(closing DIR levels/closing USES pv_frame)

pv_game_library(app DIR app USES pv_menus pv_photo ${PV_LEVELS})
# The whole game, for the binaries and the tests.
add_library(pv_game INTERFACE)
target_link_libraries(pv_game INTERFACE pv_app)

add_executable(pennyvale ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(pennyvale PRIVATE pv_game)
set_target_properties(pennyvale PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The pack checker: every scene and particle file, and what each level's code needs of them.
add_executable(pennyvale-assets ${PROJECT_SOURCE_DIR}/app/assets_main.cpp)
target_link_libraries(pennyvale-assets PRIVATE pv_game)
set_target_properties(pennyvale-assets PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_compile_definitions(pennyvale-assets PRIVATE PV_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
