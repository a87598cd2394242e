build() {
  # Debian builds without bzip2 and harfbuzz; zlib, png and brotli are not needed
  # for the game's TrueType font either.
  cmake_build -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
