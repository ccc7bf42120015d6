#!/usr/bin/env bash
# Builds the Finish task's tests with ThreadSanitizer in a build folder of
# their own ($HALVERD_BUILD_DIR/tsan, default build/tsan) and runs them: the
# worker that writes a station's files, cancelled at random moments many
# times, destroyed while it works, and an exception thrown on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HALVERD_BUILD_DIR:-$root/build}/tsan"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVERD_TSAN=ON -DHALVERD_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target finish_task_tests >"$build/build.log" 2>&1 || {
  tail -n 40 "$build/build.log"
  echo "The ThreadSanitizer build failed; the whole log is $build/build.log" >&2
  exit 1
}
ctest --test-dir "$build" --output-on-failure
