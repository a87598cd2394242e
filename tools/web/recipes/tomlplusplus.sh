build() {
  # Debian builds it with meson as a compiled library; the same from its one source.
  mkdir -p "$prefix/include"
  cp -r "$src/include/toml++" "$prefix/include/"
  compile_lib tomlplusplus -std=c++17 -DTOML_HEADER_ONLY=0 -I"$src/include" -- "$src/src/toml.cpp"
  write_pc tomlplusplus 3.3.0 "-DTOML_HEADER_ONLY=0 -I\${includedir}" "-L\${libdir} -ltomlplusplus"
}
