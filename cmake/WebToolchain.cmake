# The browser build: Debian's Emscripten, against the libraries that
# tools/web/build-deps builds from Debian's source packages into
# build/web-deps/prefix. Used by the `web` preset.

execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE HW_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE em_config_failed)
if(em_config_failed OR NOT EXISTS "${HW_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "Emscripten not found: run tools/web/build-deps first")
endif()
include("${HW_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

get_filename_component(HW_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" ABSOLUTE)
if(NOT EXISTS "${HW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${HW_WEB_PREFIX}: run tools/web/build-deps first")
endif()
# Find the libraries there and nowhere on the host.
list(APPEND CMAKE_FIND_ROOT_PATH "${HW_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${HW_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${HW_WEB_PREFIX}/lib/pkgconfig:${HW_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Exceptions on (the parsers throw and the loaders catch), and without
# Emscripten's built-in SDL 1 headers, which would hide SDL2's.
set(CMAKE_C_FLAGS_INIT "-sUSE_SDL=0")
set(CMAKE_CXX_FLAGS_INIT "-sUSE_SDL=0 -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sUSE_SDL=0 -fexceptions -sALLOW_MEMORY_GROWTH=1")

# Linking runs node scripts that need Debian's acorn module, which a node not
# installed by Debian finds only through NODE_PATH.
foreach(dir /usr/share/nodejs /usr/lib/nodejs)
  if(EXISTS "${dir}/acorn")
    set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${dir})
    set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${dir})
    break()
  endif()
endforeach()
