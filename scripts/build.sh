#!/usr/bin/env bash
# Configures and builds the project (Release, two jobs) in build/, or in the
# folder named by HALVERD_BUILD_DIR; a compiler warning on the project's own
# code fails the build (HALVERD_WERROR). Further arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HALVERD_BUILD_DIR:-$root/build}"
# Paths below the checkout are hashed relative to it, so that a fresh clone
# elsewhere reuses what ccache already compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVERD_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j2
