build() {
  cmake_build -DJSON_BuildTests=OFF -DJSON_Install=ON
}
