build() {
  # SDL's CMake knows Emscripten: canvas video, Web Audio, gamepads, no threads.
  cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
