# The browser build: emscripten's compiler (the web preset names its toolchain file) on
# the same C libraries as natively, built from Debian's sources by scripts/web-deps into
# PV_WEB_PREFIX and found there through pkg-config. Never emscripten's own ports or its
# SDL 1.2 headers (USE_SDL=0).
set(PV_WEB_PREFIX "" CACHE PATH "Prefix of the web build's libraries (scripts/web-deps prints it)")
if(NOT PV_WEB_PREFIX OR NOT EXISTS "${PV_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "PV_WEB_PREFIX must be a prefix built by scripts/web-deps (make web does both)")
endif()
# A new prefix (new library versions): pkg-config is asked again.
if(NOT "${PV_WEB_PREFIX}" STREQUAL "${PV_WEB_PREFIX_SEEN}")
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(v ${cached})
    if(v MATCHES "^(__pkg_config_checked_|pkgcfg_lib_)")
      unset(${v} CACHE)
    endif()
  endforeach()
  set(PV_WEB_PREFIX_SEEN "${PV_WEB_PREFIX}" CACHE INTERNAL "")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${PV_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${PV_WEB_PREFIX}")
find_program(PKG_CONFIG_EXECUTABLE pkg-config NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Exceptions as WebAssembly has them (the script reader throws); no threads.
add_compile_options(-sUSE_SDL=0 -fwasm-exceptions)
# libpng's zlib is not in its pkg-config libraries for a shared build; here all are static.
add_link_options(-sUSE_SDL=0 -fwasm-exceptions -L${PV_WEB_PREFIX}/lib -lz)

# The game's two GLib calls, answered without GLib (web/compat/glib.h).
add_library(PkgConfig::GLIB INTERFACE IMPORTED)
set_target_properties(PkgConfig::GLIB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/web/compat")
