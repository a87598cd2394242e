deps=(libstb libsdl2 freetype)
build() {
  # Debian's own Makefile (stb and freetype as it has them), with only the
  # backends the game uses; WebGL 2 is OpenGL ES 3.
  cp -r "$src"/. "$work/"
  local srcs
  srcs="$(cd "$work" && echo *.cpp misc/cpp/*.cpp misc/freetype/*.cpp) \
backends/imgui_impl_opengl3.cpp backends/imgui_impl_sdl.cpp"
  local version="${version%%+*}"
  emmake make -C "$work" -j "$jobs" libimgui.a imgui.pc SRCS="$srcs" \
    CXXFLAGS="$web_cxxflags -DIMGUI_IMPL_OPENGL_ES3 -I$prefix/include" \
    MULTIARCH=- PREFIX="$prefix" LIBDIR=lib VERSION="$version"
  emmake make -C "$work" install-static install-header SRCS="$srcs" PREFIX="$prefix" LIBDIR=lib \
    VERSION="$version"
  # Its users must know the backend speaks GLSL ES.
  sed -i 's/^Cflags: .*/& -DIMGUI_IMPL_OPENGL_ES3/' "$prefix/lib/pkgconfig/imgui.pc"
}
