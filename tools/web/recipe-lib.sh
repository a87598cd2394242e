# Helpers for the recipes in tools/web/recipes/. A recipe defines build(), which
# runs in an empty work folder ($work) with the unpacked source in $src and
# installs into $prefix. Changing this file rebuilds every package.

# The flags every package is built with: optimised, static, exceptions on
# (the game catches what the parsers throw), no threads (the page does not
# ask for shared memory), and without Emscripten's built-in SDL 1 headers,
# which would hide SDL2's.
web_cflags="-O2 -sUSE_SDL=0"
web_cxxflags="-O2 -fexceptions -sUSE_SDL=0"

# cmake_build [ARGS...]: configures $src with Emscripten's toolchain, builds
# and installs it.
cmake_build() {
  emcmake cmake -S "${cmake_src:-$src}" -B "$work/build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$web_cflags" -DCMAKE_CXX_FLAGS="$web_cxxflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@"
  cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build"
}

# compile_lib NAME FLAGS... -- SOURCES...: a plain static library for packages
# whose own build does not fit.
compile_lib() {
  local name="$1" flags=() objs=() pids=() s o pid
  shift
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$work/obj"
  for s in "$@"; do
    o="$work/obj/$(basename "${s%.*}").o"
    case "$s" in
      *.c) emcc $web_cflags "${flags[@]}" -c "$s" -o "$o" & ;;
      *) em++ $web_cxxflags "${flags[@]}" -c "$s" -o "$o" & ;;
    esac
    pids+=($!)
    objs+=("$o")
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  mkdir -p "$prefix/lib"
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

# write_pc NAME VERSION CFLAGS LIBS [REQUIRES]: a pkg-config file in the prefix.
write_pc() {
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 built for the web
Version: $2
Requires: ${5:-}
Cflags: $3
Libs: $4
PC
}
