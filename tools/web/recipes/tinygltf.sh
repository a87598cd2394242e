deps=(nlohmann-json3 libstb)
build() {
  # Debian's CMake build (with its patches: the packaged json and stb), static.
  # A static library does not carry its stb use along: the pkg-config file says it.
  cmake_build -DTINYGLTF_BUILD_LOADER_EXAMPLE=OFF -DTINYGLTF_BUILD_GL_EXAMPLES=OFF \
    -DTINYGLTF_BUILD_VALIDATOR_EXAMPLE=OFF
  sed -i 's/^Libs: .*/&\nRequires: stb/' "$prefix/lib/pkgconfig/tinygltf.pc"
}
