# Builds SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and freetype for WebAssembly from Debian's
# source packages into a prefix, as static libraries. Sourced by scripts/build-web, which
# keys the prefix by the packages' versions and by this file, so a change here rebuilds.
#
# build_sdl_libs SRC_DIR PREFIX JOBS

web_lib_sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)

# One emcmake configure, build and install of the source tree $1 with extra options.
# Small over fast, as the game itself (scripts/build-web): a phone's first visit downloads
# all of the WebAssembly before the first frame.
web_cmake_install() {
  local src=$1 build=$2 prefix=$3 jobs=$4
  shift 4
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -40 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
}

build_sdl_libs() {
  local src=$1 prefix=$2 jobs=$3
  local work="$prefix.build"
  rm -rf "$work" && mkdir -p "$work"
  dir_of() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

  echo "build-web: SDL2"
  web_cmake_install "$(dir_of libsdl2)" "$work/sdl2" "$prefix" "$jobs" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF || return 1

  echo "build-web: freetype"
  web_cmake_install "$(dir_of freetype)" "$work/freetype" "$prefix" "$jobs" \
    -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE || return 1

  echo "build-web: SDL2_image"
  web_cmake_install "$(dir_of libsdl2-image)" "$work/image" "$prefix" "$jobs" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF || return 1

  echo "build-web: SDL2_ttf"
  web_cmake_install "$(dir_of libsdl2-ttf)" "$work/ttf" "$prefix" "$jobs" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF || return 1

  echo "build-web: SDL2_mixer"
  web_cmake_install "$(dir_of libsdl2-mixer)" "$work/mixer" "$prefix" "$jobs" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON || return 1
  rm -rf "$work"
}
