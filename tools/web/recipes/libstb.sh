build() {
  # Debian's own Makefile: one object per header with its implementation on.
  # stb_dxt calls memcpy undeclared, which Emscripten's clang makes an error.
  cp -r "$src"/. "$work/"
  emmake make -C "$work" -j "$jobs" libstb.a stb.pc MULTIARCH=- PREFIX="$prefix" LIBDIR=lib \
    CFLAGS="$web_cflags -fwrapv -Wno-error=implicit-function-declaration"
  emmake make -C "$work" install-static install-header PREFIX="$prefix" LIBDIR=lib
}
