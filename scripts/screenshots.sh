#!/usr/bin/env bash
# Renders the wizard's first pages at 9, 10 and 11 point, and the GOES,
# Sonde parameters and Review pages (with its list of changed files and the
# view of a file's changes) and the box of a new station's missing folder at 9
# and 11 point, at 1x and 2x, into
# docs/screenshots/ (or the folder given), from the page tests' layout checks.
# The Windows Start page (windows-start.png) comes from scripts/windows-app.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/docs/screenshots}"
build="${HALVERD_BUILD_DIR:-$root/build}"
for scale in 1 2; do
  HALVERD_SCREENSHOTS="$out" QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=offscreen \
    "$build/tests/page_tests" KeyboardTest nothingClips
  for test in "GOESTest fitsAndNamesEveryInput" "SondeParamsTest fitsAtDesktopFonts" \
              "ReviewTest changeListAndViewFit" "StartTest folderNotFoundBoxAsShown"; do
    # shellcheck disable=SC2086
    HALVERD_SCREENSHOTS="$out" QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=offscreen "$build/tests/page_tests" $test
  done
done
echo "Screenshots in $out"
