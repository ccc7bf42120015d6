#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once, from Debian's own qt6-base source package,
# with Debian's MinGW-w64 (posix threads) and Debian's native Qt as the host
# tools, and installs it into the user's cache, outside the checkout:
#
#   ~/.cache/halverd/qt-6.4.2-mingw64-<hash of the configure flags>
#
# A second run finds it there and only prints the path. The last line printed
# is always the install prefix, so callers can do
#   qt="$(scripts/qt-windows.sh | tail -n1)"
#
# One build at a time: the build holds ~/.cache/halverd/qt-6.4.2.lock
# (flock), which covers the install folder and the work folder beside it
# (qt-6.4.2-work: the source, the build tree and its logs). A second run
# waits for the first and then finds the finished Qt. The file .complete is
# written last in the install folder; an install folder without it (left by a
# build that was stopped) is removed and installed again, after the build
# tree has been brought up to date.
#
# The source comes through a private apt configuration kept in the cache (its
# own source list, with deb-src entries made from the machine's deb entries,
# and its own lists and archives folders); the machine's apt sources are never
# touched. The upstream tarball is checked against the SHA-256 sums in the
# .dsc before it is unpacked.
#
#   HALVERD_CACHE=DIR   cache folder (default ~/.cache/halverd)
#   HALVERD_QT_BUILD=PROGRAM
#                       for the tests of this script's locking only
#                       (tests/cli/test_script.sh): run as "PROGRAM PREFIX",
#                       under the lock, in place of fetching, configuring,
#                       building and installing Qt into PREFIX
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${HALVERD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/halverd}"
qt_version=6.4.2
started=$SECONDS
step() { printf '== Qt for Windows: %s (%ds)\n' "$1" $((SECONDS - started)) >&2; }

# Only what the wizard and its tests use: Core, Gui, Widgets, Test and
# Concurrent. Third-party code is Qt's bundled copy, so nothing is looked up
# in the MinGW tree. Debian's source leaves out wintab, hence no tablet
# events; without OpenGL, dynamic GL must go too. Direct2D stays: the windows
# platform plugin needs it for its DirectWrite font database.
qt_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_freetype=ON -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
)
# Qt's own DLLs use MinGW's shared C++ runtime: the toolchain's -static is for
# the self-contained core test binary and is left out here.
toolchain_text="$(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' -e 'CMAKE_EXE_LINKER_FLAGS_INIT' \
  "$root/cmake/mingw-w64-x86_64.cmake")"
hash="$(printf '%s\n' "$qt_version" "${qt_flags[@]}" "$toolchain_text" | sha256sum | cut -c1-12)"
prefix="$cache/qt-$qt_version-mingw64-$hash"

complete() { [[ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" && -f "$prefix/.complete" ]]; }
if complete; then
  step "already built in $prefix"
  echo "$prefix"
  exit 0
fi

# --- one build at a time -------------------------------------------------------
# The lock is held until this script and everything it started have ended
# (they inherit the descriptor), and is let go by the system when they are
# stopped.
mkdir -p "$cache"
lock="$cache/qt-$qt_version.lock"
exec 9>>"$lock"
if ! flock -n 9; then
  step "waiting for the build of Qt for Windows that holds $lock"
  flock 9
fi
if complete; then
  step "built by another run in $prefix"
  echo "$prefix"
  exit 0
fi
# A half-made install folder is never used: it goes before anything is built.
rm -rf "$prefix"

if [[ -n ${HALVERD_QT_BUILD:-} ]]; then
  step "building with $HALVERD_QT_BUILD"
  "$HALVERD_QT_BUILD" "$prefix"
  touch "$prefix/.complete"
  step "done"
  echo "$prefix"
  exit 0
fi

# --- packages ----------------------------------------------------------------
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
ensure_packages step cmake ninja-build ccache dpkg-dev g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools

# --- the source, through a private apt configuration -------------------------
work="$cache/qt-$qt_version-work"
aptdir="$work/apt"
mkdir -p "$aptdir/sources.list.d" "$aptdir/lists/partial" "$aptdir/archives/partial" "$work/src"
# deb-src entries made from the machine's deb entries (both the one-line and
# the deb822 formats), so the same mirror and keys are used.
: >"$aptdir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f $f ]] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$aptdir/sources.list"
done
rm -f "$aptdir/sources.list.d/"*.sources
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f $f ]] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$aptdir/sources.list.d/$(basename "$f")"
done
apt_private=(
  -o "Dir::Etc::SourceList=$aptdir/sources.list"
  -o "Dir::Etc::SourceParts=$aptdir/sources.list.d"
  -o "Dir::State::Lists=$aptdir/lists"
  -o "Dir::Cache::Archives=$aptdir/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=root"
)
fetch_source() {
  step "fetching the qt6-base source package"
  rm -rf "$work/src"
  mkdir -p "$work/src"
  apt-get "${apt_private[@]}" update -qq
  # The same Debian version as the host tools, which must match the target.
  host_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
  [[ $host_version == "$qt_version"* ]] || {
    echo "the host Qt is $host_version, not $qt_version" >&2; exit 1; }
  (cd "$work/src" && apt-get "${apt_private[@]}" source --download-only -qq "qt6-base=$host_version" >/dev/null)
  dsc="$(ls "$work/src/qt6-base_$qt_version"*.dsc | head -n1)"
}
# Every file the .dsc lists must have the SHA-256 it gives.
source_matches() {
  step "checking $(basename "$dsc")"
  awk '/^Checksums-Sha256:/{on=1; next} /^[^ ]/{on=0} on && NF==3 {print $1 "  " $3}' "$dsc" \
    >"$work/src/sha256sums"
  [[ -s "$work/src/sha256sums" ]] && (cd "$work/src" && sha256sum --quiet -c sha256sums)
}
dsc="$(ls "$work/src/qt6-base_$qt_version"*.dsc 2>/dev/null | head -n1 || true)"
fetched=0
if [[ -z $dsc ]]; then
  fetch_source
  fetched=1
fi
# A download that was stopped half-way is fetched again, once.
if ! source_matches; then
  ((fetched)) || { fetch_source; source_matches; } || {
    echo "the qt6-base source does not match $dsc" >&2; exit 1; }
fi
tarball="$(awk '$2 ~ /orig\.tar/ {print $2}' "$work/src/sha256sums" | head -n1)"

source="$work/qtbase"
if [[ ! -f "$source/CMakeLists.txt" ]]; then
  step "unpacking $tarball"
  rm -rf "$source" "$source.tmp"
  mkdir -p "$source.tmp"
  tar -xf "$work/src/$tarball" -C "$source.tmp" --strip-components=1
  mv "$source.tmp" "$source"
fi

# --- configure and build -----------------------------------------------------
toolchain="$work/toolchain-$hash.cmake"
printf '%s\n' "$toolchain_text" >"$toolchain"
build="$work/build-$hash"
export CCACHE_BASEDIR="$work"
if [[ ! -f "$build/build.ninja" ]]; then
  step "configuring"
  rm -rf "$build"
  nice cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${qt_flags[@]}" >"$work/configure-$hash.log" 2>&1 || {
      tail -n 60 "$work/configure-$hash.log" >&2; echo "Qt configure failed" >&2; exit 1; }
fi
step "building (about 45 minutes on 2 cores the first time)"
nice cmake --build "$build" -j2 >"$work/build-$hash.log" 2>&1 || {
  grep -n -m5 -B2 -A10 'error' "$work/build-$hash.log" >&2 || tail -n 60 "$work/build-$hash.log" >&2
  echo "Qt build failed (log: $work/build-$hash.log)" >&2; exit 1; }
step "installing into $prefix"
rm -rf "$prefix"
cmake --install "$build" >"$work/install-$hash.log" 2>&1
touch "$prefix/.complete"
step "done"
echo "$prefix"
