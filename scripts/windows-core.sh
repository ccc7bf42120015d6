#!/usr/bin/env bash
# Proves the core on Windows: cross-builds the core and its GoogleTest suite
# for 64-bit Windows with MinGW-w64 and runs the test binary once under Wine,
# in a throwaway Wine prefix, without a display. Installs the Debian packages
# it needs when any is missing (root or sudo). Exits non-zero when the build
# fails or any Windows test fails.
#
#   scripts/windows-core.sh            build in build-windows/ and run
#   HALVERD_WINDOWS_BUILD=DIR ...      build somewhere else
#   extra arguments go to the test binary (e.g. --gtest_filter=Windows*)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Paths below the checkout are hashed relative to it, so that a fresh clone
# elsewhere reuses what ccache already compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="${HALVERD_WINDOWS_BUILD:-$root/build-windows}"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
started=$SECONDS

step() { printf '== Windows core: %s (%ds)\n' "$1" $((SECONDS - started)); }

# --- packages ----------------------------------------------------------------
# googletest ships GoogleTest's sources (/usr/src/googletest), which are
# cross-built below; wine64 alone is enough for 64-bit programs.
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
ensure_packages step cmake ninja-build ccache g++-mingw-w64-x86-64-posix googletest wine64

# --- GoogleTest, cross-built once from Debian's sources ----------------------
gtest_prefix="$build/googletest"
if [[ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]]; then
  step "cross-building GoogleTest"
  cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  cmake --build "$build/googletest-build" -j2 >/dev/null
  cmake --install "$build/googletest-build" >/dev/null
fi

# --- the core and its tests --------------------------------------------------
step "cross-building the core tests"
cmake -S "$root" -B "$build/core" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DHALVERD_BUILD_GUI=OFF -DHALVERD_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$gtest_prefix" >/dev/null
cmake --build "$build/core" -j2 --target core_tests >"$build/core-build.log" 2>&1 || {
  cat "$build/core-build.log"
  echo "Windows core: the cross build failed" >&2
  exit 1
}
exe="$build/core/tests/core_tests.exe"

# --- Wine --------------------------------------------------------------------
# shellcheck source=scripts/wine.sh
source "$root/scripts/wine.sh"
step "starting Wine"
wine_start "$build" || { echo "Windows core: Wine could not be started" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

step "running the core tests under Wine"
log="$build/core-tests.log"
set +e
# From a folder of the Z: drive (Wine's view of /), so the sample code
# library's absolute location compiled into the tests resolves.
(cd "$root" && timeout 600 "$wine" "$exe" --gtest_brief=1 "$@") 2>&1 | tr -d '\r' | tee "$log"
status=${PIPESTATUS[0]}
set -e

# GoogleTest's closing lines: "[==========] N tests from M test suites ran.",
# "[  PASSED  ] N tests.", "[  SKIPPED ] N tests." (brief mode lists no more).
ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log" | tail -1)
passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}[.,].*/\1/p' "$log" | tail -1)
skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}[.,].*/\1/p' "$log" | tail -1)
ran=${ran:-0} passed=${passed:-0} skipped=${skipped:-0}
failed=$((ran - passed - skipped))
step "done"
echo "Windows core tests (MinGW-w64, Wine): $passed passed, $failed failed, $skipped skipped"
if [[ $ran -eq 0 ]]; then
  echo "Windows core: no test ran (exit status $status)" >&2
  exit 1
fi
if [[ $status -ne 0 || $failed -ne 0 ]]; then
  echo "Windows core: the tests failed (exit status $status)" >&2
  exit 1
fi
