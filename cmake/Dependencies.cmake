# Third-party libraries, all from Debian 12 packages (tools/packages.txt), or for
# the web from Debian's source packages built by tools/web/build-deps.
# Only platform/ links them; game code reaches them through platform headers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
if(HW_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HW_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet's own BulletConfig.cmake names a library that is not installed: use pkg-config.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
if(EMSCRIPTEN)
  # The browser's own: WebGL 2 (OpenGL ES 3.0) and Emscripten's OpenAL on Web Audio.
  add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
  target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::OPENAL INTERFACE openal)
else()
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(hw_recast INTERFACE)
target_include_directories(hw_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(hw_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
