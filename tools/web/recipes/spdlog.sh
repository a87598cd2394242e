deps=(fmtlib)
build() {
  # Debian's own choice: the separately packaged fmt, not the bundled copy.
  cmake_build -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
    -DSPDLOG_INSTALL=ON
}
