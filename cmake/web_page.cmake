# The page in PV_WEB_SITE (build-web/): the game's script and wasm, the asset pack, and
# the page's own files from web/. Everything there is static: any web server serves it.
set(PV_WEB_SITE "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "Folder of the page")
set(PV_WEB_OPT "-O2" CACHE STRING "Optimisation of the linked game (see README: chosen by measurement)")

set(pv_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set_target_properties(pennyvale PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PV_WEB_SITE}")
target_link_options(pennyvale PRIVATE
  ${PV_WEB_OPT}
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js -lnodefs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
  # What SDL's browser code calls in the page's runtime (emscripten's SDL port would ask for it).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl_js_functions.json
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS
  # The canvas at the device's pixel ratio, capped (web/library/pixel_ratio.js).
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library/pixel_ratio.js"
  # The 2x pictures are not in the first load: a screen that shows them fetches them.
  "SHELL:--exclude-file '*@2x.png'"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${pv_font}@${pv_font}")
# The pack checker is a desktop tool.
set_target_properties(pennyvale-assets PROPERTIES EXCLUDE_FROM_ALL ON)
# A changed picture or scene file packs again.
file(GLOB_RECURSE pv_asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET pennyvale APPEND PROPERTY LINK_DEPENDS ${pv_asset_files}
             ${PROJECT_SOURCE_DIR}/web/library/pixel_ratio.js)
# The 2x pictures as one file and its index, beside the page (scripts/web-pictures).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${PV_WEB_SITE}/pennyvale-2x.data ${PV_WEB_SITE}/pennyvale-2x.json
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/web-pictures ${PROJECT_SOURCE_DIR}/assets ${PV_WEB_SITE}
  DEPENDS ${pv_asset_files} ${PROJECT_SOURCE_DIR}/scripts/web-pictures
  COMMENT "The 2x pictures of the page")
add_custom_target(pennyvale-pictures ALL DEPENDS ${PV_WEB_SITE}/pennyvale-2x.data ${PV_WEB_SITE}/pennyvale-2x.json)

file(GLOB pv_page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html ${PROJECT_SOURCE_DIR}/web/*.js
     ${PROJECT_SOURCE_DIR}/web/*.css ${PROJECT_SOURCE_DIR}/web/*.webmanifest)
set(pv_page_out)
foreach(f ${pv_page_files})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${PV_WEB_SITE}/${n} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${PV_WEB_SITE}/${n} DEPENDS ${f})
  list(APPEND pv_page_out ${PV_WEB_SITE}/${n})
endforeach()
add_custom_command(OUTPUT ${PV_WEB_SITE}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/icon.png ${PV_WEB_SITE}/icon.png
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon.png)
add_custom_target(pennyvale-page ALL DEPENDS ${pv_page_out} ${PV_WEB_SITE}/icon.png)

# libpng reports errors by longjmp, which cannot share a function with WebAssembly's
# exceptions: the file that calls it is built without them.
set_source_files_properties(${PROJECT_SOURCE_DIR}/engine/render/png_writer.cpp
  DIRECTORY ${PROJECT_SOURCE_DIR}/engine/render PROPERTIES COMPILE_OPTIONS -fno-exceptions)

add_custom_target(pennyvale-offline ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${PV_WEB_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js.in
          -P ${PROJECT_SOURCE_DIR}/cmake/web_stamp.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/web/sw.js.in
  COMMENT "The service worker of this build")
add_dependencies(pennyvale-offline pennyvale pennyvale-page pennyvale-pictures)

# The page's icons, drawn from the game's own icon (cmake/web_icons.cmake).
find_program(PV_RSVG rsvg-convert REQUIRED)
set(pv_icons ${PV_WEB_SITE}/icon-192.png ${PV_WEB_SITE}/icon-512.png ${PV_WEB_SITE}/icon-maskable.png)
add_custom_command(OUTPUT ${pv_icons}
  COMMAND ${CMAKE_COMMAND} -DSITE=${PV_WEB_SITE} -DICON=${PROJECT_SOURCE_DIR}/art/icon.svg -DRSVG=${PV_RSVG}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_icons.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/art/icon.svg ${PROJECT_SOURCE_DIR}/cmake/web_icons.cmake)
add_custom_target(pennyvale-icons ALL DEPENDS ${pv_icons})

# Compressed copies beside the files, once everything is written.
add_custom_target(pennyvale-compressed ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${PV_WEB_SITE} -P ${PROJECT_SOURCE_DIR}/cmake/web_compress.cmake
  COMMENT "Compressed copies of the page's files")
add_dependencies(pennyvale-compressed pennyvale-offline pennyvale-icons)

option(PV_WEB_TESTS "The engine's unit suites for node (target web-units)" ON)
if(PV_WEB_TESTS)
  include(${PROJECT_SOURCE_DIR}/cmake/web_tests.cmake)
endif()
