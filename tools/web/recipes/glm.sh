build() {
  cmake_build -DGLM_TEST_ENABLE=OFF
}
